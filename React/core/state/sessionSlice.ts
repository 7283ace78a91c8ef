// Navigation, session and boot.
import type { Slice } from './slice';

export const sessionSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_VIEW':
      return { ...state, activeView: action.payload };
    case 'LOGIN':
      // The settings' copy of the session user follows the login, so a later settings save
      // from the state can never carry an older user back into the store.
      return {
        ...state,
        currentUser: action.payload,
        isAuthenticated: true,
        shopSettings: { ...state.shopSettings, currentUserId: action.payload.id },
      };
    case 'LOGOUT':
      return {
        ...state,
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
