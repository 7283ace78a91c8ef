// App with the keyboard-wedge reader handed the page's barcode lookup.
import { App, type AppProps } from './App';
import { useBarcodeLookup } from '../sales/browser/useBarcodeLookup';

export function BarcodeLookupApp(props: Omit<AppProps, 'lookupBarcode'>) {
  const lookupBarcode = useBarcodeLookup();
  return <App {...props} lookupBarcode={lookupBarcode} />;
}
