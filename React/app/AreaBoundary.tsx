// A screen or dialog whose drawing fails shows a short notice in its own place and logs the
// error; the rest of the program (sidebar, header, other dialogs) stays usable. A screen's
// boundary is keyed by its view, so navigating elsewhere and back draws the screen afresh.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS } from '../core/chrome/classLists';
import { localTexts } from '../i18n/localTexts';

const failureText = localTexts({
  screenFailed: { id: 'Halaman ini gagal ditampilkan', en: 'This page could not be shown' },
  screenHint: { id: 'Silakan buka menu lain lalu coba lagi.', en: 'Please open another menu and try again.' },
  dialogFailed: { id: 'Dialog ini gagal ditampilkan', en: 'This dialog could not be shown' },
  close: { id: 'Tutup', en: 'Close' },
});

export interface AreaBoundaryProps {
  /** The view or dialog name, for the log. */
  area: string;
  locale: string;
  /** Set for a dialog: its notice offers a close button. */
  onClose?: () => void;
  children: ReactNode;
}

interface AreaBoundaryState {
  failed: boolean;
}

export class AreaBoundary extends Component<AreaBoundaryProps, AreaBoundaryState> {
  state: AreaBoundaryState = { failed: false };

  static getDerivedStateFromError(): AreaBoundaryState {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    const message = error instanceof Error ? error.message : String(error);
    console.error(`[App] Render failed in ${this.props.area}: ${message}`, info.componentStack ?? '');
  }

  render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    const { locale, onClose, area } = this.props;
    if (!onClose) {
      return (
        <div role="alert" data-testid="area-failed" data-area={area} className="m-6 rounded-2xl border border-red-100 bg-red-50 p-6 text-center">
          <p className="font-semibold text-red-700">{failureText('screenFailed', locale)}</p>
          <p className="mt-1 text-sm text-red-600">{failureText('screenHint', locale)}</p>
        </div>
      );
    }
    return (
      <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
        <div
          role="alertdialog"
          aria-modal="true"
          aria-label={failureText('dialogFailed', locale)}
          data-testid="area-failed"
          data-area={area}
          className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}
          onClick={(event) => event.stopPropagation()}
        >
          <p className="font-semibold text-red-700">{failureText('dialogFailed', locale)}</p>
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} mt-4 w-full`} onClick={onClose}>
            {failureText('close', locale)}
          </button>
        </div>
      </div>
    );
  }
}
