// Every file the page hands to the user: through the bridge's `shareFile` when the shell offers
// it, else as a browser download through a temporary link.

export interface SavedFile {
  filename: string;
  mimeType: string;
  content: string;
}

type ShareFile = (fileName: string, contentType: string, base64: string) => unknown;

interface FileWindow {
  AndroidBridge?: { shareFile?: ShareFile };
}

// Large files would exceed the argument limit of String.fromCharCode in one call.
const BASE64_SLICE_BYTES = 32_768;

/** The base64 text of the bytes, built a slice at a time. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let start = 0; start < bytes.length; start += BASE64_SLICE_BYTES) {
    binary += String.fromCharCode(...bytes.subarray(start, start + BASE64_SLICE_BYTES));
  }
  return btoa(binary);
}

function bridgeShareFile(): ShareFile | undefined {
  const bridge = (window as unknown as FileWindow).AndroidBridge;
  const method = bridge?.shareFile;
  return typeof method === 'function' ? method.bind(bridge) : undefined;
}

/** Hands `content` to the user as a file named `filename`. */
export function saveFile({ filename, mimeType, content }: SavedFile): void {
  const share = bridgeShareFile();
  if (share) {
    share(filename, mimeType, bytesToBase64(new TextEncoder().encode(content)));
    return;
  }
  const url = URL.createObjectURL(new Blob([content], { type: mimeType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = filename;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(url);
}
