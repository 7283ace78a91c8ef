// The shop settings, always held normalised, with the sale's order fields following them.
import { getDefaultOrderSources } from '../../storage/defaults';
import type { ShopSettings } from '../../storage/types';
import { rederiveOrderFields } from './orderFields';
import { applyDemoModeSettings, normalizeShopSettings } from './shopSettings';
import type { Slice } from './slice';
import type { POSState } from './stateTypes';

function withSettings(state: POSState, settings: ShopSettings): POSState {
  const shopSettings = normalizeShopSettings(applyDemoModeSettings(settings));
  return { ...state, shopSettings, ...rederiveOrderFields(state, shopSettings) };
}

export const settingsSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_SHOP_SETTINGS':
      // A missing record (a store that answered nothing) must not break the reducer.
      return withSettings(state, action.payload ?? {});
    case 'UPDATE_SHOP_SETTINGS':
      return withSettings(state, { ...state.shopSettings, ...action.payload });
    case 'COMPLETE_FIRST_RUN': {
      const { locale, currency } = action.payload;
      return {
        ...state,
        shopSettings: {
          ...state.shopSettings,
          locale,
          currency,
          orderSources: getDefaultOrderSources(locale),
          hasCompletedFirstRun: true,
        },
      };
    }
    case 'SET_DEVICE_ID':
      return {
        ...state,
        shopSettings: { ...state.shopSettings, deviceId: action.payload },
        cloudBackups: [],
        backupLoading: false,
      };
    default:
      return undefined;
  }
};
