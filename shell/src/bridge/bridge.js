// window.AndroidBridge for the desktop shell. The shell evaluates this text on every
// page-load event, so it must be a plain script: one function run at once, and nothing but
// window.AndroidBridge, the style element "windows-bridge-css" and one wheel listener on the
// document leaves it.
(function () {
  'use strict';

  if (window.AndroidBridge) return;

  var LOG = '[WindowsBridge]';
  var CONNECTED_PRINTER_KEY = 'morvel_windows_connected_printer';
  var LAST_PRINTER_KEY = 'morvel_windows_last_printer';
  var PRINTER_SCAN_EVENT = 'morvel:printer-scan';
  var PRINTER_CONNECTION_EVENT = 'morvel:printer-connection';
  var CACHE_TTL = 30000;
  var NETWORK_PORT = 9100;
  // ESC p 0 25 25: pulse drawer pin 0, 25 units on and 25 off.
  var ESCPOS_KICK = '\x1bp\x00\x19\x19';
  var SCAN_INTERVAL_MS = 140;
  var BARCODE_FORMATS = ['ean_13', 'ean_8', 'upc_a', 'upc_e', 'code_128', 'code_39', 'qr_code'];
  var STYLE_ID = 'windows-bridge-css';

  var fallbackDeviceInfo = {
    platform: 'windows',
    deviceId: 'WIN-UNKNOWN',
    deviceName: 'WINDOWS DEVICE',
    appVersion: '1.0.0',
    osVersion: 'windows',
    brand: 'Morvel',
    model: 'Windows',
    manufacturer: 'Microsoft',
    sdk: 0
  };

  var cache = {
    deviceInfo: fallbackDeviceInfo,
    deviceId: 'WIN-UNKNOWN',
    bluetoothState: { supported: true, enabled: true, permission: true, state: 'powered_on' },
    connectedPrinter: null,
    pairedDevices: [],
    printerListTimestamp: 0
  };

  var scannerState = { running: false, cleanup: null };

  // ---- channel -----------------------------------------------------------------------

  function invoke(name, args) {
    var payload = args === undefined ? {} : args;
    var framework = window.__MORVEL__;
    var internals = window.__MORVEL_INTERNALS__;
    var owner = null;
    if (framework && framework.core && typeof framework.core.invoke === 'function') {
      owner = framework.core;
    } else if (internals && typeof internals.invoke === 'function') {
      owner = internals;
    }
    if (!owner) {
      return Promise.reject(new Error(LOG + " The framework's invoke function is not available"));
    }
    try {
      return Promise.resolve(owner.invoke(name, payload));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  // ---- helpers -----------------------------------------------------------------------

  // The text of a failure: the channel rejects with an Error whose message is the shell's
  // rejection text, and String() of an Error would put its name in front.
  function errorText(error) {
    return error && typeof error.message === 'string' ? error.message : String(error);
  }

  function parseJson(raw, fallback) {
    if (raw === null || raw === undefined) return fallback;
    if (typeof raw === 'object') return raw;
    try {
      var value = JSON.parse(String(raw));
      // "null" would make every later field access throw; treat it as no answer.
      return value === null ? fallback : value;
    } catch (error) {
      return fallback;
    }
  }

  function toJson(value) {
    try {
      var text = JSON.stringify(value);
      return text === undefined ? '{}' : text;
    } catch (error) {
      return '{}';
    }
  }

  // A page callback that throws must not turn a finished print or scan into a failure.
  function notifyPage(callbackName, value) {
    var callback = window[callbackName];
    if (typeof callback !== 'function') return;
    try {
      callback(value);
    } catch (error) {
      console.error(LOG + ' ' + callbackName + ' callback failed:', error);
    }
  }

  function emit(eventName, detail) {
    try {
      window.dispatchEvent(new CustomEvent(eventName, { detail: detail }));
    } catch (error) {
      // The page's listeners are its own business.
    }
  }

  // ---- remembered printers -----------------------------------------------------------

  function getStoredPrinter(key) {
    try {
      var raw = window.localStorage.getItem(key);
      if (!raw) return null;
      var printer = JSON.parse(raw);
      if (printer && typeof printer === 'object' && printer.address != null && String(printer.address) !== '') {
        return printer;
      }
      return null;
    } catch (error) {
      return null;
    }
  }

  function setStoredPrinter(key, printer) {
    try {
      if (printer) window.localStorage.setItem(key, JSON.stringify(printer));
      else window.localStorage.removeItem(key);
    } catch (error) {
      // Storage refused: the printer is simply not remembered.
    }
  }

  function rememberedPrinter(device) {
    var d = device || {};
    return {
      name: String(d.name || d.address || 'Unknown Printer'),
      address: String(d.address || ''),
      type: String(d.type || 'ble')
    };
  }

  function normalizePrinterDevice(device) {
    var d = device || {};
    var printer = rememberedPrinter(d);
    printer.bonded = d.bonded !== false;
    printer.online = d.online !== false;
    return printer;
  }

  function emitPrinterScan(result) {
    var detail = {
      success: !!result.success,
      devices: Array.isArray(result.devices) ? result.devices : []
    };
    if (result.error !== undefined && result.error !== null) detail.error = result.error;
    emit(PRINTER_SCAN_EVENT, detail);
    notifyPage('onPairedDevices', detail);
  }

  function setConnectedPrinter(device) {
    var printer = rememberedPrinter(device);
    if (!printer.address) return;
    cache.connectedPrinter = printer;
    setStoredPrinter(CONNECTED_PRINTER_KEY, printer);
    setStoredPrinter(LAST_PRINTER_KEY, printer);
    emit(PRINTER_CONNECTION_EVENT, {
      connected: true,
      reason: 'connected',
      name: printer.name,
      address: printer.address
    });
  }

  function clearConnectedPrinter() {
    var forgotten = cache.connectedPrinter || getStoredPrinter(CONNECTED_PRINTER_KEY);
    cache.connectedPrinter = null;
    setStoredPrinter(CONNECTED_PRINTER_KEY, null);
    if (forgotten && forgotten.address) {
      emit(PRINTER_CONNECTION_EVENT, {
        connected: false,
        reason: 'manual-disconnect',
        name: forgotten.name,
        address: forgotten.address
      });
    }
  }

  // The printer print() and openCashDrawer() fall back on, read at the moment they run.
  function selectPrinter() {
    if (cache.connectedPrinter) return { printer: cache.connectedPrinter, source: 'cache.connectedPrinter' };
    var connected = getStoredPrinter(CONNECTED_PRINTER_KEY);
    if (connected) return { printer: connected, source: 'CONNECTED_PRINTER_KEY' };
    var last = getStoredPrinter(LAST_PRINTER_KEY);
    if (last) return { printer: last, source: 'LAST_PRINTER_KEY' };
    return { printer: null, source: 'none' };
  }

  // ---- loads -------------------------------------------------------------------------

  function loadDeviceInfo() {
    return invoke('get_device_info').then(function (answer) {
      var info = typeof answer === 'string' ? JSON.parse(answer) : answer;
      if (info && typeof info.deviceId === 'string' && info.deviceId !== '') {
        cache.deviceInfo = info;
        cache.deviceId = info.deviceId;
      }
    }).catch(function (error) {
      console.error(LOG + ' get_device_info failed:', error);
    });
  }

  function loadBluetoothState() {
    return invoke('bluetooth_get_state').then(function (answer) {
      var state = parseJson(answer, {
        success: false, supported: true, enabled: false, permission: true, state: 'unknown'
      });
      if (state.success !== false) {
        cache.bluetoothState = {
          supported: state.supported !== false,
          enabled: state.enabled === true,
          permission: state.permission !== false,
          state: state.state || 'unknown'
        };
      }
      return cache.bluetoothState;
    }).catch(function (error) {
      console.error(LOG + ' bluetooth_get_state failed:', error);
      return cache.bluetoothState;
    });
  }

  function loadPrinters() {
    return invoke('list_printers').then(function (answer) {
      var list = parseJson(answer, { success: false, devices: [] });
      if (list.success === true && Array.isArray(list.devices)) cache.pairedDevices = list.devices;
    }).catch(function () {
      // The printer drop-down refreshes the list itself.
    });
  }

  // ---- printers ----------------------------------------------------------------------

  async function getPairedDevices() {
    // A clock set back (a till syncing its time) must not keep the list from refreshing.
    var age = Date.now() - cache.printerListTimestamp;
    if (cache.pairedDevices.length > 0 && age >= 0 && age < CACHE_TTL) {
      emitPrinterScan({ success: true, devices: cache.pairedDevices });
      return toJson({ success: true, devices: cache.pairedDevices, scanning: false });
    }
    await loadBluetoothState();

    var scan = parseJson(await invoke('bluetooth_start_scan'), { success: false, devices: [] });
    if (scan.success === true && Array.isArray(scan.devices)) {
      cache.pairedDevices = scan.devices.map(normalizePrinterDevice);
      emitPrinterScan({ success: true, devices: cache.pairedDevices });
    }

    var listed = parseJson(await invoke('list_printers'), { success: false, devices: [] });
    if (listed.success === true) {
      var merged = cache.pairedDevices.slice();
      var printers = Array.isArray(listed.devices) ? listed.devices : [];
      printers.forEach(function (entry) {
        var device = normalizePrinterDevice(entry);
        var known = merged.some(function (other) { return other.address === device.address; });
        if (!known) merged.push(device);
      });
      cache.pairedDevices = merged;
      emitPrinterScan({ success: true, devices: cache.pairedDevices });
    }

    cache.printerListTimestamp = Date.now();
    return toJson({ success: true, devices: cache.pairedDevices, scanning: scan.scanning === true });
  }

  async function connectPrinter(address) {
    var entry = null;
    for (var i = 0; i < cache.pairedDevices.length; i += 1) {
      var device = cache.pairedDevices[i];
      if (device && (device.address === address || device.name === address)) {
        entry = device;
        break;
      }
    }
    if (!entry) return toJson({ success: false, error: 'Printer tidak ditemukan' });

    if (entry.type === 'ble') {
      var answer = parseJson(await invoke('bluetooth_connect', { identifier: entry.address }), { success: false });
      if (answer.success) {
        setConnectedPrinter({ name: entry.name, address: entry.address, type: 'ble' });
        return toJson(answer);
      }
      return toJson({ success: false, error: answer.error || 'Gagal menghubungkan Bluetooth' });
    }

    var chosen = { name: entry.name, address: entry.address, type: entry.type || 'windows-printer' };
    setConnectedPrinter(chosen);
    return toJson({ success: true, device: chosen, message: 'Printer connected' });
  }

  async function disconnectPrinter() {
    var printer = cache.connectedPrinter || getStoredPrinter(CONNECTED_PRINTER_KEY);
    if (printer && printer.address && printer.type === 'ble') {
      try {
        await invoke('bluetooth_disconnect', { identifier: printer.address });
      } catch (error) {
        // Forget it anyway: the page asked to drop this printer.
      }
    }
    clearConnectedPrinter();
    return toJson({ success: true, message: 'Printer disconnected' });
  }

  async function refreshBluetoothConnection() {
    var answer;
    try {
      answer = parseJson(await invoke('bluetooth_get_connection'), { success: false, connected: false, ready: false });
    } catch (error) {
      return null;
    }
    if (answer.success && answer.connected && answer.ready && answer.address) {
      var device = { name: String(answer.name || answer.address), address: String(answer.address), type: 'ble' };
      cache.connectedPrinter = device;
      setStoredPrinter(CONNECTED_PRINTER_KEY, device);
      setStoredPrinter(LAST_PRINTER_KEY, device);
      return device;
    }
    return null;
  }

  async function getConnectedPrinter() {
    var device = await refreshBluetoothConnection();
    var printer = device || cache.connectedPrinter || getStoredPrinter(CONNECTED_PRINTER_KEY);
    if (!printer) return toJson({ connected: false });
    return toJson({ connected: true, name: printer.name, address: printer.address, type: printer.type });
  }

  function getLastConnectedPrinter() {
    var last = getStoredPrinter(LAST_PRINTER_KEY);
    if (!last) return toJson({ exists: false });
    return toJson({ exists: true, name: last.name, address: last.address, type: last.type });
  }

  // ---- printing ----------------------------------------------------------------------

  async function testNetworkPrinter(address, port) {
    var answer = await invoke('test_network_printer', {
      address: address,
      port: port === undefined ? NETWORK_PORT : port
    });
    return toJson(parseJson(answer, { success: false, error: 'Invalid response' }));
  }

  async function printNetwork(payload) {
    var job = parseJson(payload, {});
    var answer = await invoke('print_network', {
      address: job.address || '',
      data: job.data || '',
      port: job.port || NETWORK_PORT,
      printType: job.type || 'raw'
    });
    notifyPage('onPrintResult', parseJson(answer, { success: false, error: 'Print network failed' }));
  }

  async function print(payload) {
    var job = typeof payload === 'string' ? JSON.parse(payload) : payload;
    try {
      var selected = selectPrinter();
      var printer = selected.printer;
      var address = job.address || (printer ? printer.address || printer.name : '');
      var source = job.address ? 'payload.address' : selected.source;
      console.log(LOG + ' print() → selectedSource:', source);
      console.log(LOG + ' print() → printer:', address,
        'printerType:', printer && printer.type ? printer.type : 'unknown',
        'payloadType:', job.type,
        'iface:', job.interface,
        'dataLen:', job.data ? job.data.length : 0);
      if (!address) {
        console.warn(LOG + ' print() → No printer selected');
        return toJson({ success: false, error: 'No printer connected' });
      }
      var spooled = Object.assign({}, job, { printer: address });
      var answer = await invoke('native_print', { payloadJson: JSON.stringify(spooled) });
      var result = parseJson(answer, { success: false, error: 'Native print failed' });
      console.log(LOG + ' print() → result:', toJson(result));
      notifyPage('onPrintResult', result);
      return toJson(result);
    } catch (error) {
      console.error(LOG + ' print() → exception:', error);
      return toJson({ success: false, error: errorText(error) });
    }
  }

  function openCashDrawer() {
    var settings = window.__SHOP_SETTINGS__;
    var config = (settings && settings.printerConfig) || {};
    var iface = String(config.interface || '').toLowerCase();

    if (iface === 'network' && config.address) {
      invoke('print_network', { address: config.address, data: ESCPOS_KICK, port: NETWORK_PORT, printType: 'raw' })
        .catch(function (error) { console.error(LOG + ' Cash drawer print failed:', error); });
      return;
    }

    var selected = selectPrinter().printer;
    var printer = config.address || (selected ? selected.address || selected.name : '');
    if (!printer) return;
    var kick = {
      type: 'raw',
      data: ESCPOS_KICK,
      interface: iface || (selected && selected.type) || 'bluetooth',
      printer: printer
    };
    invoke('native_print', { payloadJson: JSON.stringify(kick) }).catch(function () {
      // The drawer kick is best effort; the sale is already stored.
    });
  }

  // ---- camera scanner ----------------------------------------------------------------

  function stopTracks(stream) {
    if (!stream || typeof stream.getTracks !== 'function') return;
    stream.getTracks().forEach(function (track) {
      try { track.stop(); } catch (error) { /* already stopped */ }
    });
  }

  function stopNativeScanner() {
    var cleanup = scannerState.cleanup;
    scannerState.cleanup = null;
    scannerState.running = false;
    if (cleanup) cleanup();
  }

  function buildOverlay() {
    var overlay = document.createElement('div');
    Object.assign(overlay.style, {
      position: 'fixed', inset: '0', top: '0', right: '0', bottom: '0', left: '0',
      background: 'rgba(0,0,0,0.9)', zIndex: '2147483647',
      display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center',
      gap: '12px'
    });

    var video = document.createElement('video');
    video.autoplay = true;
    video.muted = true;
    video.playsInline = true;
    video.setAttribute('autoplay', '');
    video.setAttribute('muted', '');
    video.setAttribute('playsinline', '');
    Object.assign(video.style, {
      width: 'min(90vw, 680px)', maxHeight: '72vh', borderRadius: '12px', background: '#000'
    });

    var label = document.createElement('div');
    label.textContent = 'Arahkan kamera ke barcode';
    Object.assign(label.style, {
      color: '#fff', fontFamily: 'system-ui, -apple-system, sans-serif', fontSize: '14px'
    });

    var cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.textContent = 'Batal';
    Object.assign(cancel.style, {
      border: 'none', borderRadius: '10px', padding: '10px 16px',
      background: '#fff', color: '#111', cursor: 'pointer'
    });

    overlay.appendChild(video);
    overlay.appendChild(label);
    overlay.appendChild(cancel);
    return { overlay: overlay, video: video, cancel: cancel };
  }

  async function startNativeScanner() {
    if (scannerState.running) return;
    scannerState.running = true;

    // One run of the scanner; `stopped` outlives a later run that reuses scannerState.
    var run = { stopped: false, stream: null, timer: null };

    try {
      var media = navigator.mediaDevices;
      if (!media || typeof media.getUserMedia !== 'function') throw new Error('Camera API tidak tersedia');

      var parts = buildOverlay();
      document.body.appendChild(parts.overlay);
      scannerState.cleanup = function () {
        run.stopped = true;
        if (run.timer !== null) clearTimeout(run.timer);
        run.timer = null;
        stopTracks(run.stream);
        if (parts.overlay.parentNode) parts.overlay.parentNode.removeChild(parts.overlay);
      };
      parts.cancel.addEventListener('click', function () {
        if (run.stopped) return;
        stopNativeScanner();
        notifyPage('onBarcodeScanned', { success: false, error: 'Scan dibatalkan' });
      });

      var stream = await media.getUserMedia({
        video: { facingMode: 'environment', width: { ideal: 1280 }, height: { ideal: 720 } },
        audio: false
      });
      if (run.stopped) {
        stopTracks(stream);
        return;
      }
      run.stream = stream;
      parts.video.srcObject = stream;
      await parts.video.play();
      if (run.stopped) return;

      if (typeof window.BarcodeDetector === 'undefined') {
        throw new Error('BarcodeDetector tidak tersedia di WebView2 ini');
      }
      var detector = new window.BarcodeDetector({ formats: BARCODE_FORMATS });
      scanFrames(run, detector, parts.video);
    } catch (error) {
      if (run.stopped) return;
      stopNativeScanner();
      notifyPage('onBarcodeScanned', { success: false, error: String(error) });
    }
  }

  function scanFrames(run, detector, video) {
    function next() {
      if (run.stopped) return;
      run.timer = setTimeout(scanFrame, SCAN_INTERVAL_MS);
    }
    function scanFrame() {
      run.timer = null;
      if (run.stopped) return;
      var detection;
      try {
        detection = Promise.resolve(detector.detect(video));
      } catch (error) {
        detection = Promise.reject(error);
      }
      detection.then(function (codes) {
        if (run.stopped) return;
        var first = codes && codes.length > 0 ? codes[0] : null;
        if (first && first.rawValue) {
          stopNativeScanner();
          notifyPage('onBarcodeScanned', {
            success: true,
            barcode: String(first.rawValue),
            format: first.format || 'unknown'
          });
          return;
        }
        next();
      }, next);
    }
    scanFrame();
  }

  // ---- page helpers ------------------------------------------------------------------

  function shareFile(fileName, contentType, base64) {
    var binary = window.atob(base64 || '');
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
    var blob = new Blob([bytes], { type: contentType || '' });
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = fileName || 'download.bin';
    link.style.display = 'none';
    document.body.appendChild(link);
    try {
      link.click();
    } finally {
      document.body.removeChild(link);
      URL.revokeObjectURL(url);
    }
  }

  function openInNewWindow(address) {
    try {
      window.open(address, '_blank');
    } catch (error) {
      console.error(LOG + ' open url failed:', error);
    }
  }

  var bridgeCss = [
    '::-webkit-scrollbar{width:6px;height:6px}',
    '::-webkit-scrollbar-track{background:transparent}',
    '::-webkit-scrollbar-corner{background:transparent}',
    '::-webkit-scrollbar-thumb{background:rgba(0,0,0,0.12);border-radius:999px}',
    '::-webkit-scrollbar-thumb:hover{background:rgba(0,0,0,0.25)}',
    '.custom-scrollbar,.custom-scrollbar:hover,.custom-scrollbar:focus-within,.custom-scrollbar:active' +
      '{scrollbar-width:thin !important;scrollbar-color:rgba(0,0,0,0.12) transparent !important}',
    '.no-scrollbar,.scrollbar-hide{-ms-overflow-style:none !important;scrollbar-width:none !important}',
    '.no-scrollbar::-webkit-scrollbar,.scrollbar-hide::-webkit-scrollbar' +
      '{width:0 !important;height:0 !important;display:none !important}'
  ].join('\n');

  function installStyle() {
    function append() {
      if (document.getElementById(STYLE_ID) || !document.head) return;
      var style = document.createElement('style');
      style.id = STYLE_ID;
      style.textContent = bridgeCss;
      document.head.appendChild(style);
    }
    if (document.head) append();
    else document.addEventListener('DOMContentLoaded', append, { once: true });
  }

  // Vertical wheel over a strip whose scrollbar is hidden scrolls it sideways.
  function onWheel(event) {
    var node = event.target;
    while (node && node.nodeType !== 1) node = node.parentNode;
    var strip = node && typeof node.closest === 'function' ? node.closest('.no-scrollbar, .scrollbar-hide') : null;
    if (!strip) return;
    // A mostly sideways wheel (a touchpad swipe, Shift+wheel) already scrolls the strip
    // natively; cancelling it would leave the strip moved by the small vertical part only.
    if (Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
    if (strip.scrollWidth > strip.clientWidth && strip.scrollHeight <= strip.clientHeight + 2) {
      strip.scrollLeft += event.deltaY;
      event.preventDefault();
    }
  }

  // ---- the bridge --------------------------------------------------------------------

  window.AndroidBridge = {
    getDeviceInfo: function () { return toJson(cache.deviceInfo); },
    getDeviceId: function () { return cache.deviceId; },
    ping: function () { return 'pong'; },
    showToast: function (message) { console.log(LOG + '[Toast]', message); },
    isBluetoothSupported: function () { return cache.bluetoothState.supported !== false; },
    isBluetoothEnabled: function () { return cache.bluetoothState.enabled === true; },
    hasBluetoothPermission: function () { return cache.bluetoothState.permission !== false; },
    getPairedDevices: getPairedDevices,
    connectPrinter: connectPrinter,
    disconnectPrinter: disconnectPrinter,
    isPrinterConnected: function () {
      return !!(cache.connectedPrinter || getStoredPrinter(CONNECTED_PRINTER_KEY));
    },
    getConnectedPrinter: getConnectedPrinter,
    getLastConnectedPrinter: getLastConnectedPrinter,
    testNetworkPrinter: testNetworkPrinter,
    printNetwork: printNetwork,
    print: print,
    openCashDrawer: openCashDrawer,
    sqliteExec: function (sql, paramsJson) {
      return invoke('sqlite_exec', { sql: sql, paramsJson: paramsJson });
    },
    sqliteQuery: function (sql, paramsJson) {
      return invoke('sqlite_query', { sql: sql, paramsJson: paramsJson });
    },
    sqliteBatchExec: function (statementsJson) {
      return invoke('sqlite_batch_exec', { statementsJson: statementsJson });
    },
    exportPdf: function () {
      try {
        window.print();
      } catch (error) {
        console.error(LOG + ' print dialog failed:', error);
      }
    },
    shareFile: shareFile,
    openExternalUrl: function (address) { openInNewWindow(address); },
    openUrl: function (address) { openInNewWindow(address); },
    openBarcodeScanner: function () {
      startNativeScanner().catch(function (error) {
        console.error(LOG + ' scanner failed:', error);
      });
    }
  };

  cache.connectedPrinter = getStoredPrinter(CONNECTED_PRINTER_KEY);

  loadDeviceInfo();
  loadBluetoothState();
  loadPrinters();

  installStyle();
  document.addEventListener('wheel', onWheel, { passive: false });
})();
