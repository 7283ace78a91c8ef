// The one dictionary of user-facing texts: sections of keys, each an Indonesian and an English text.
import { common, login, loading, nav, modal } from './sections/core';
import { share, cart, payment, invoice, draft, note, print, variant, loyalty, dining } from './sections/sales';
import { product, category, customer, member, supplier, inventory, stockOpname } from './sections/catalogue';
import { expense, shift, onlineOrders, attendance } from './sections/operations';
import { report, history, logs } from './sections/reports';
import { settings, bank, qrCode, printer } from './sections/settings';
import { firstRun, support, backup } from './sections/cloud';
import type { TextSection } from './textTypes';

export const TRANSLATIONS: Readonly<Record<string, TextSection>> = {
  share,
  common,
  login,
  loading,
  nav,
  cart,
  payment,
  product,
  category,
  customer,
  member,
  report,
  supplier,
  invoice,
  settings,
  inventory,
  history,
  draft,
  expense,
  bank,
  modal,
  logs,
  qrCode,
  printer,
  shift,
  note,
  print,
  variant,
  firstRun,
  support,
  backup,
  loyalty,
  stockOpname,
  onlineOrders,
  attendance,
  dining,
};
