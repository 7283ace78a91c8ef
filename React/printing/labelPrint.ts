// Barcode labels on the receipt printer: the label image rasterised and sent by the same route
// and to the same printer as receipts. Not queued, as a label is printed on its own.
import { barcodeSvgDataUrl, generateBarcodeSvg, isCode128Encodable, symbologyOf } from './barcodeSvg';
import { imageToEscPosBitmap } from './escposRaster';
import { bufferToBase64, combineBuffers } from './escposText';
import { printingEnabled, readPrintSettings, routePrintJob } from './printRouting';

const TAG = '[BARCODE]';

export interface LabelAnswer {
  success: boolean;
  message: string;
}

export const LABEL_MESSAGES = {
  network: 'Barcode sent to network printer',
  native: 'Barcode sent to bluetooth printer',
  noRaster: 'Gagal membuat format barcode',
  unavailable: 'Printer tidak tersedia',
  failed: 'Gagal mencetak barcode',
  disabled: 'Printer dinonaktifkan',
  invalidCode: 'Kode barcode tidak dapat dicetak',
} as const;

const CENTRE = Uint8Array.of(0x1b, 0x61, 0x01);
const LEFT = Uint8Array.of(0x1b, 0x61, 0x00);
const FEED = Uint8Array.of(0x0a, 0x0a, 0x0a, 0x0a, 0x0a);

/** Label raster width in dots: 400 on 80 mm paper, 384 otherwise. */
export function labelWidth(paperWidth: string | undefined): number {
  return paperWidth === '80mm' ? 400 : 384;
}

/** ESC a 1, the raster block, ESC a 0 and five line feeds. */
export function labelJobBytes(raster: Uint8Array): Uint8Array {
  return combineBuffers(CENTRE, raster, LEFT, FEED);
}

/** Prints one label and answers truthfully whether the printer took it. */
export async function printBarcodeDirect(code: string, label?: string): Promise<LabelAnswer> {
  try {
    const settings = readPrintSettings();
    const config = settings.printerConfig;
    if (!printingEnabled(config)) return { success: false, message: LABEL_MESSAGES.disabled };
    const trimmed = code.trim();
    if (trimmed === '' || (symbologyOf(trimmed) === 'code128' && !isCode128Encodable(trimmed))) {
      return { success: false, message: LABEL_MESSAGES.invalidCode };
    }
    const raster = await imageToEscPosBitmap(barcodeSvgDataUrl(generateBarcodeSvg(trimmed, label)), labelWidth(config?.paperWidth));
    if (!raster) return { success: false, message: LABEL_MESSAGES.noRaster };

    const data = bufferToBase64(labelJobBytes(raster));
    const outcome = await routePrintJob('', { type: 'base64', data }, config, settings, TAG);
    if (outcome.success) return { success: true, message: outcome.route === 'network' ? LABEL_MESSAGES.network : LABEL_MESSAGES.native };
    if (outcome.route === 'unavailable') return { success: false, message: LABEL_MESSAGES.unavailable };
    if (outcome.route === 'disabled') return { success: false, message: LABEL_MESSAGES.disabled };
    console.error(`${TAG} Print failed:`, outcome.error);
    return { success: false, message: LABEL_MESSAGES.failed };
  } catch (error) {
    console.error(`${TAG} Print failed:`, error);
    return { success: false, message: LABEL_MESSAGES.failed };
  }
}
