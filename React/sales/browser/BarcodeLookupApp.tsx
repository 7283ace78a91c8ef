// App with the keyboard-wedge reader handed the page's barcode lookup.
import { App, type AppProps } from '../../core/app/App';
import { useBarcodeLookup } from './useBarcodeLookup';

export function BarcodeLookupApp(props: Omit<AppProps, 'lookupBarcode'>) {
  const lookupBarcode = useBarcodeLookup();
  return <App {...props} lookupBarcode={lookupBarcode} />;
}
