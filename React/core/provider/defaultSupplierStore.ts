// The application's supplier store operations bound to the supplier actions' interface.
import { deleteSupplier, saveSupplier } from '../../storage/records/catalogueRecords';
import type { SupplierStore } from '../records/supplierActions';

export const defaultSupplierStore: SupplierStore = { saveSupplier, deleteSupplier };
