// The application's store operations bound to the sale-change actions' interface.
import { saveTransaction } from '../../storage/records/transactionRecords';
import { applySaleVoid } from '../../storage/records/transactionVoid';
import type { TransactionStore } from '../records/transactionActions';

export const defaultTransactionStore: TransactionStore = { applySaleVoid, saveTransaction };
