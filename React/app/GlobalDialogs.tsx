// The dialogs any screen may open, mounted by App in their fixed order.
import type { ComponentType } from 'react';
import { X } from 'lucide-react';
import { translate } from '../i18n/translate';
import { MODAL_CARD_CLASS } from '../core/chrome/classLists';
import { ShortcutHelpDialog } from '../core/keyboard/ShortcutHelpDialog';
import { AccessDeniedDialog } from '../core/appShell/AccessDeniedDialog';
import {
  DIALOG_LABELS,
  DIALOG_ORDER,
  type DialogComponents,
  type DialogName,
  type DialogPayloads,
  type DialogSlotProps,
} from '../core/appShell/dialogTypes';
import type { AppShellActions } from '../core/appShell/shellActions';
import { UnavailablePanel } from '../core/appShell/UnavailablePanel';
import { AreaBoundary } from './AreaBoundary';

export type OpenDialogs = { [K in DialogName]?: DialogPayloads[K] };

function UnavailableDialog({ name, locale, onClose }: { name: DialogName; locale: string; onClose: () => void }) {
  const label = DIALOG_LABELS[name][locale === 'en' ? 'en' : 'id'];
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div role="dialog" aria-modal="true" aria-label={label} className={`${MODAL_CARD_CLASS} relative max-w-sm`} onClick={(e) => e.stopPropagation()} data-dialog={name}>
        <button type="button" aria-label={translate('common', 'close', locale)} className="absolute right-3 top-3 rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
        <UnavailablePanel label={label} locale={locale} />
      </div>
    </div>
  );
}

export interface GlobalDialogsProps {
  open: OpenDialogs;
  components: DialogComponents;
  close: (name: DialogName) => void;
  shell: AppShellActions;
  locale: string;
  accessDeniedLabel: string | null;
  closeAccessDenied: () => void;
  helpOpen: boolean;
  closeHelp: () => void;
}

export function GlobalDialogs({ open, components, close, shell, locale, accessDeniedLabel, closeAccessDenied, helpOpen, closeHelp }: GlobalDialogsProps) {
  const slot = (name: DialogName) => {
    if (!(name in open)) return null;
    const onClose = () => close(name);
    const Component = components[name] as ComponentType<DialogSlotProps<unknown>> | undefined;
    if (!Component) return <UnavailableDialog key={name} name={name} locale={locale} onClose={onClose} />;
    // A dialog that fails to draw shows a notice in its place, closed like the dialog; the screen behind stays.
    return (
      <AreaBoundary key={name} area={name} locale={locale} onClose={onClose}>
        <Component payload={open[name]} onClose={onClose} shell={shell} />
      </AreaBoundary>
    );
  };
  const before = DIALOG_ORDER.slice(0, DIALOG_ORDER.indexOf('quickCustomer') + 1);
  const after = DIALOG_ORDER.slice(DIALOG_ORDER.indexOf('quickCustomer') + 1);
  return (
    <>
      {before.map(slot)}
      {accessDeniedLabel !== null && <AccessDeniedDialog label={accessDeniedLabel} locale={locale} onClose={closeAccessDenied} />}
      {after.filter((name) => name !== 'morePayments').map(slot)}
      {helpOpen && <ShortcutHelpDialog locale={locale} onClose={closeHelp} />}
      {slot('morePayments')}
    </>
  );
}
