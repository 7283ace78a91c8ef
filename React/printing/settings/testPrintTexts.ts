// The six test prints of the printer tab: short texts a shop can hold up against the setting it tried.

const RULE = '='.repeat(32);
const lines = (...rows: string[]): string => rows.map((row) => `${row}\n`).join('');
const FOOT = ['', '', ''];

function receiptTest(detail: string, status: string): string {
  return lines(RULE, '        TEST PRINT', RULE, '', detail, status, '', RULE, '        Morvel POS', RULE, ...FOOT);
}

export function bluetoothReceiptTest(printer: string): string {
  return receiptTest(`Printer: ${printer}`, 'Status: Connected');
}

export function usbReceiptTest(): string {
  return receiptTest('Interface: USB / OTG', 'Status: Sent to Host');
}

export function networkReceiptTest(address: string): string {
  return receiptTest(`Printer: ${address}`, 'Status: Network OK');
}

function kitchenTest(mode: string): string {
  return lines(RULE, '     TEST PRINT DAPUR', RULE, '', `Mode: ${mode}`, 'Station: Kitchen', ...FOOT);
}

export function networkKitchenTest(): string {
  return kitchenTest('Network / LAN');
}

export function usbKitchenTest(): string {
  return kitchenTest('USB / OTG');
}

export function bluetoothKitchenTest(): string {
  const rule = '='.repeat(22);
  return lines(rule, ' TEST PRINT DAPUR', rule, '', 'Station: Kitchen', 'Status: OK', ...FOOT);
}
