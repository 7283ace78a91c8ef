// The short tone after a code scanned into the cart: 880 Hz for 0.1 s. Failures are ignored:
// a silent page must never stop a sale.
type AudioContextClass = typeof AudioContext;

let context: AudioContext | null = null;

export function playScanBeep(): void {
  try {
    const Ctor = (window.AudioContext ?? (window as unknown as { webkitAudioContext?: AudioContextClass }).webkitAudioContext) as
      | AudioContextClass
      | undefined;
    if (!Ctor) return;
    context ??= new Ctor();
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'sine';
    oscillator.frequency.value = 880;
    gain.gain.value = 0.1;
    oscillator.connect(gain);
    gain.connect(context.destination);
    const start = context.currentTime;
    oscillator.start(start);
    oscillator.stop(start + 0.1);
  } catch {
    // No audio output: nothing to do.
  }
}
