// Class lists shared by the screens' buttons, inputs and dialogs, used as they stand.

export const PAGE_CONTAINER_CLASS = 'px-6 lg:px-8 pt-4 lg:pt-5 pb-10';
export const PRIMARY_BUTTON_CLASS =
  'inline-flex items-center justify-center gap-2 rounded-xl bg-purple-600 px-4 py-2.5 text-sm font-medium text-white transition-all hover:bg-purple-700 active:scale-[0.99]';
export const SECONDARY_BUTTON_CLASS =
  'inline-flex items-center justify-center gap-2 rounded-xl border border-gray-200 bg-white px-4 py-2.5 text-sm font-medium text-gray-700 transition-all hover:bg-gray-50';
export const GHOST_BUTTON_CLASS =
  'inline-flex items-center justify-center gap-2 rounded-xl px-3 py-2 text-sm font-medium text-gray-500 transition-all hover:bg-gray-100 hover:text-gray-800';
export const SEARCH_INPUT_CLASS =
  'w-full rounded-xl border border-gray-200 bg-white pl-10 pr-3 py-2.5 text-sm font-medium text-gray-800 outline-none transition-all focus:border-purple-400';
export const MODAL_CARD_CLASS = 'bg-white w-full border border-gray-100 rounded-[1.5rem] overflow-hidden animate-in zoom-in-95 duration-200';
export const MODAL_TITLE_CLASS = 'text-[18px] leading-6 font-semibold text-gray-900 tracking-[-0.01em]';
export const MUTED_TEXT_CLASS = 'text-xs text-gray-500';
export const MODAL_PRIMARY_BUTTON_CLASS = PRIMARY_BUTTON_CLASS;
export const MODAL_SECONDARY_BUTTON_CLASS =
  'inline-flex items-center justify-center gap-2 rounded-xl bg-gray-100 px-4 py-2.5 text-sm font-medium text-gray-700 transition-all hover:bg-gray-200';
