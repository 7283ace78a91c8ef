// The methods of window.AndroidBridge as bridge.js defines them, for the tests that drive
// the script (jsdom unit tests and the whole-program tests in Chromium).
export interface AndroidBridge {
  getDeviceInfo(): string;
  getDeviceId(): string;
  ping(): string;
  showToast(message: string): void;
  isBluetoothSupported(): boolean;
  isBluetoothEnabled(): boolean;
  hasBluetoothPermission(): boolean;
  getPairedDevices(): Promise<string>;
  connectPrinter(address: string): Promise<string>;
  disconnectPrinter(): Promise<string>;
  isPrinterConnected(): boolean;
  getConnectedPrinter(): Promise<string>;
  getLastConnectedPrinter(): string;
  testNetworkPrinter(address: string, port?: number): Promise<string>;
  printNetwork(payload: string | object): Promise<void>;
  print(payload: string | object): Promise<string>;
  openCashDrawer(): void;
  sqliteExec(sql: string, paramsJson?: string): Promise<string>;
  sqliteQuery(sql: string, paramsJson?: string): Promise<string>;
  sqliteBatchExec(statementsJson: string): Promise<string>;
  exportPdf(...ignored: unknown[]): void;
  shareFile(fileName?: string, contentType?: string, base64?: string): void;
  openExternalUrl(address: string): void;
  openUrl(address: string): void;
  openBarcodeScanner(...ignored: unknown[]): void;
}

// Every method name, in the order the script defines them.
export const BRIDGE_METHODS = [
  'getDeviceInfo', 'getDeviceId', 'ping', 'showToast', 'isBluetoothSupported', 'isBluetoothEnabled',
  'hasBluetoothPermission', 'getPairedDevices', 'connectPrinter', 'disconnectPrinter', 'isPrinterConnected',
  'getConnectedPrinter', 'getLastConnectedPrinter', 'testNetworkPrinter', 'printNetwork', 'print',
  'openCashDrawer', 'sqliteExec', 'sqliteQuery', 'sqliteBatchExec', 'exportPdf', 'shareFile',
  'openExternalUrl', 'openUrl', 'openBarcodeScanner',
] as const satisfies readonly (keyof AndroidBridge)[];

export const CONNECTED_PRINTER_KEY = 'morvel_windows_connected_printer';
export const LAST_PRINTER_KEY = 'morvel_windows_last_printer';
