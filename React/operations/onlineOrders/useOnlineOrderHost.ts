// The online-order host of a screen: the provider's latest state and dispatch with the
// application's store, so a screen works whatever the provider was given.
import { useMemo, useRef } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { storage } from '../../storage/storage';
import type { OnlineOrderHost } from './onlineOrderHost';

export function useOnlineOrderHost(): OnlineOrderHost {
  const { state, dispatch } = usePOS();
  const stateRef = useRef(state);
  stateRef.current = state;
  return useMemo(() => ({ getState: () => stateRef.current, dispatch, store: storage }), [dispatch]);
}
