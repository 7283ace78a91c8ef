// Test entry for the whole-program printing scenarios: the page's real print layer, built into
// one script and evaluated in the dev host's start page, where the bridge script and the shell's
// real commands answer it.
import { barcodeSvgDataUrl, generateBarcodeSvg } from '../../React/printing/barcodeSvg';
import { imageToEscPosBitmap } from '../../React/printing/escposRaster';
import { bufferToBase64 } from '../../React/printing/escposText';
import { printBarcodeDirect } from '../../React/printing/labelPrint';
import { openCashDrawer } from '../../React/printing/nativeBridge';
import { exportInvoicePDF } from '../../React/printing/pdfDocuments';
import { enqueuePrintJob } from '../../React/printing/printQueue';
import { publishPrintSettings, readPrintSettings, routePrintJob } from '../../React/printing/printRouting';
import { printInvoice, printKitchenOrder } from '../../React/printing/printService';

export const pagePrinting = {
  barcodeSvgDataUrl,
  bufferToBase64,
  enqueuePrintJob,
  exportInvoicePDF,
  generateBarcodeSvg,
  imageToEscPosBitmap,
  openCashDrawer,
  printBarcodeDirect,
  printInvoice,
  printKitchenOrder,
  publishPrintSettings,
  readPrintSettings,
  routePrintJob,
};
export type PagePrinting = typeof pagePrinting;

(window as unknown as { __morvelPrinting: PagePrinting }).__morvelPrinting = pagePrinting;
