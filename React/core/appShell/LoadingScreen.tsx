// Shown until the application state is initialized.
import { Store } from 'lucide-react';
import { translate } from '../../i18n/translate';

export function LoadingScreen({ locale }: { locale: string }) {
  return (
    <div className="fixed inset-0 flex flex-col items-center justify-center gap-4 bg-gray-50" role="status" data-testid="loading-screen">
      <div className="flex h-16 w-16 animate-pulse items-center justify-center rounded-2xl bg-purple-600 text-white">
        <Store size={32} aria-hidden="true" />
      </div>
      <h1 className="text-lg font-semibold text-gray-900">{translate('loading', 'initializing', locale)}</h1>
      <p className="text-sm text-gray-500">{translate('loading', 'preparing', locale)}</p>
      <div className="h-6 w-6 animate-spin rounded-full border-2 border-purple-200 border-t-purple-600" aria-hidden="true" />
    </div>
  );
}
