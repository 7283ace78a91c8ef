// The stock snapshot sent to the shop's online catalogue after catalogue changes and sales.
import type { BaseProduct, ProductSku } from '../storage/types';

/** Sends the catalogue's stock figures. Does nothing yet: it arrives with online orders. */
export async function uploadCatalogStockSnapshot(_skus?: readonly ProductSku[], _products?: readonly BaseProduct[]): Promise<void> {}
