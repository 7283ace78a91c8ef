// The cloud account status and the account's backup list.
import { createInitialCloudState } from './initialState';
import type { Slice } from './slice';

export const cloudSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'CLOUD_CONNECT': {
      const { email, subscriberId: given } = action.payload;
      return {
        ...state,
        shopSettings: {
          ...state.shopSettings,
          isCloudActive: true,
          cloudEmail: email,
          ...(given ? { subscriberId: given } : {}),
        },
        cloud: {
          connected: true,
          email,
          subscriberId: given || state.cloud.subscriberId,
          status: 'connected',
          lastSyncAt: Date.now(),
        },
      };
    }
    case 'CLOUD_DISCONNECT':
      return {
        ...state,
        cloud: createInitialCloudState(),
        cloudBackups: [],
        backupLoading: false,
        shopSettings: { ...state.shopSettings, isCloudActive: false, cloudEmail: null },
      };
    case 'CLOUD_SYNC_START':
      return { ...state, cloud: { ...state.cloud, status: 'syncing' } };
    case 'CLOUD_SYNC_SUCCESS':
      return { ...state, cloud: { ...state.cloud, status: 'connected', lastSyncAt: Date.now() } };
    case 'CLOUD_SYNC_FAILED':
      return { ...state, cloud: { ...state.cloud, status: 'failed' } };
    case 'BACKUP_LOADING':
      return { ...state, backupLoading: action.payload };
    case 'SET_BACKUPS':
      return { ...state, cloudBackups: action.payload };
    case 'SET_LAST_BACKUP_AT':
      return { ...state, lastBackupAt: action.payload };
    default:
      return undefined;
  }
};
