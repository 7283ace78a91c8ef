// The customer dialogs of the sales screen, as App's global dialogs: the sale's customer form
// (its result becomes the sale's customer) and the quick add-customer (F4; stores only).
import { useEffect, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import type { Customer } from '../../storage/types';
import { CustomerDuplicateNotice } from './CustomerDuplicateNotice';
import { CustomerFormModal, type CustomerFormValues } from './CustomerFormModal';
import { errorMessage, planCustomerSave } from './customerSave';
import { customerText } from './customerTexts';

interface SlotProps<P> {
  payload: P;
  onClose: () => void;
}

function useSaveFailure(locale: string) {
  const { showToast } = useToast();
  return (error: unknown) => {
    console.error('[Customer] Save failed:', error);
    showToast(customerText('saveFailed', locale) + errorMessage(error), 'error');
  };
}

/** The sale's customer form: a new customer, a stored one to edit, or one prefilled by an online order. */
export function SaleCustomerFormDialog({ payload, onClose }: SlotProps<{ customer: Customer | null }>) {
  const { customers, locale, addCustomer, updateCustomer, setSelectedCustomer } = usePOS();
  const failed = useSaveFailure(locale);
  const [editing, setEditing] = useState<Customer | null>(payload.customer);
  const [duplicate, setDuplicate] = useState<Customer | null>(null);
  // An online order may open the form again while it is open, on another customer.
  useEffect(() => {
    setEditing(payload.customer);
    setDuplicate(null);
  }, [payload]);

  const save = async (values: CustomerFormValues) => {
    const plan = planCustomerSave(customers, values, editing);
    if (plan.kind === 'duplicate') {
      setDuplicate(plan.customer);
      return;
    }
    try {
      if (plan.kind === 'update') {
        await updateCustomer(plan.customer);
        setSelectedCustomer(plan.customer);
      } else {
        // The sale carries the stored record, so its points and history reach that customer.
        setSelectedCustomer(await addCustomer(plan.data));
      }
      onClose();
    } catch (error) {
      failed(error);
    }
  };

  return (
    <>
      <CustomerFormModal config={{ show: true, editing }} onClose={onClose} onSave={save} locale={locale} />
      {duplicate && (
        <CustomerDuplicateNotice
          customer={duplicate}
          locale={locale}
          secondary={{
            label: translate('common', 'select', locale),
            onClick: () => {
              setSelectedCustomer(duplicate);
              onClose();
            },
          }}
          onEdit={() => {
            setEditing(duplicate);
            setDuplicate(null);
          }}
          onClose={() => setDuplicate(null)}
        />
      )}
    </>
  );
}

/** The quick add-customer: stores the customer and says so; the sale is left as it is. */
export function QuickCustomerDialog({ onClose }: SlotProps<null>) {
  const { customers, locale, addCustomer, updateCustomer } = usePOS();
  const { showToast } = useToast();
  const failed = useSaveFailure(locale);
  const [editing, setEditing] = useState<Customer | null>(null);
  const [duplicate, setDuplicate] = useState<Customer | null>(null);

  const save = async (values: CustomerFormValues) => {
    const plan = planCustomerSave(customers, values, editing);
    if (plan.kind === 'duplicate') {
      setDuplicate(plan.customer);
      return;
    }
    try {
      if (plan.kind === 'update') await updateCustomer(plan.customer);
      else await addCustomer(plan.data);
      onClose();
      showToast(`${translate('common', 'success', locale)}: ${translate('customer', 'addCustomer', locale)}`, 'success');
    } catch (error) {
      failed(error);
    }
  };

  return (
    <>
      <CustomerFormModal config={{ show: true, editing }} onClose={onClose} onSave={save} locale={locale} />
      {duplicate && (
        <CustomerDuplicateNotice
          customer={duplicate}
          locale={locale}
          secondary={{ label: translate('common', 'cancel', locale), onClick: () => setDuplicate(null) }}
          onEdit={() => {
            setEditing(duplicate);
            setDuplicate(null);
          }}
          onClose={() => setDuplicate(null)}
        />
      )}
    </>
  );
}
