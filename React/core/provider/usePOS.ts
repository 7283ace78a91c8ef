import { createContext, useContext } from 'react';
import type { POSContextValue } from './posContextValue';

export const POSContext = createContext<POSContextValue | null>(null);

/** The application state and its actions; only inside `POSProvider`. */
export function usePOS(): POSContextValue {
  const value = useContext(POSContext);
  if (!value) throw new Error('usePOS must be used within POSProvider');
  return value;
}
