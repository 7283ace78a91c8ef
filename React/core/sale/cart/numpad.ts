// The tender keypad: "C" clears, "←" removes the last character, any other key is appended.

export function applyNumpadKey(current: string, key: string): string {
  if (key === 'C') return '0';
  if (key === '←') {
    const shorter = current.slice(0, -1);
    return shorter === '' ? '0' : shorter;
  }
  return current === '0' ? key : current + key;
}
