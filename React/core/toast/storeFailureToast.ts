// Tells the user of a save or removal the store refused. Most screens that start one only log
// its failure, so the actions report it: nothing the user saved may fail without a word.
import { translate } from '../../i18n/translate';
import { raiseToast } from './toastEvent';

const messageOf = (error: unknown): string => {
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message !== '' ? message : String(error);
};

/** An error toast: "Failed" and the store's own failure text. */
export function reportStoreFailure(error: unknown, locale: string): void {
  raiseToast(`${translate('common', 'failed', locale)}: ${messageOf(error)}`, 'error');
}

/**
 * The action with any failure reported as a toast (except those `explained` says the screen
 * reports itself); the caller still receives the rejection.
 */
export function reportingFailures<A extends unknown[], R>(
  action: (...args: A) => Promise<R>,
  locale: () => string,
  explained: (error: unknown) => boolean = () => false,
): (...args: A) => Promise<R> {
  return async (...args: A) => {
    try {
      return await action(...args);
    } catch (error) {
      if (!explained(error)) reportStoreFailure(error, locale());
      throw error;
    }
  };
}
