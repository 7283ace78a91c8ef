// Navigation, session and boot.
import type { Slice } from './slice';

export const sessionSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_VIEW':
      return { ...state, activeView: action.payload };
    case 'LOGIN':
      // The settings' copy of the session user follows the login, so a later settings save
      // from the state can never carry an older user back into the store.
      // Every session starts on the sales view: the view the last user left belongs to them.
      return {
        ...state,
        activeView: 'sales',
        currentUser: action.payload,
        isAuthenticated: true,
        shopSettings: { ...state.shopSettings, currentUserId: action.payload.id },
      };
    case 'LOGOUT':
      // A back-dated sale date belongs to the user who chose it; it never reaches the next one.
      return {
        ...state,
        transactionDate: undefined,
        activeView: 'sales',
        currentUser: null,
        isAuthenticated: false,
        shopSettings: { ...state.shopSettings, currentUserId: null },
      };
    case 'SET_INITIALIZED':
      return { ...state, isInitialized: action.payload };
    default:
      return undefined;
  }
};
