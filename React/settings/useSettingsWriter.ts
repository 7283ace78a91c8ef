// Every settings change is saved at once through `updateSettings`. Saves are queued and the state
// follows each only when its store write has settled, so a tab reads the settings through
// here: the state with the changes still on their way laid over it. Two quick edits of one
// list (a shift renamed key by key) then never start from an older copy of it.
import { useCallback, useReducer, useRef } from 'react';
import { usePOS } from '../core/provider/usePOS';
import type { ShopSettings } from '../storage/types';

type Pending = Map<keyof ShopSettings, { value: unknown; seq: number }>;

export function useSettingsWriter() {
  const { state, updateSettings } = usePOS();
  const pending = useRef<Pending>(new Map());
  const sequence = useRef(0);
  const latestState = useRef(state.shopSettings);
  latestState.current = state.shopSettings;
  const [, rerender] = useReducer((n: number) => n + 1, 0);

  const current = useCallback((): ShopSettings => {
    const merged: Record<string, unknown> = { ...latestState.current };
    for (const [key, entry] of pending.current) merged[key] = entry.value;
    return merged as ShopSettings;
  }, []);

  const save = useCallback(
    async (patch: Partial<ShopSettings>): Promise<void> => {
      const seq = ++sequence.current;
      for (const key of Object.keys(patch) as (keyof ShopSettings)[]) pending.current.set(key, { value: patch[key], seq });
      rerender();
      try {
        await updateSettings(patch);
      } finally {
        for (const [key, entry] of pending.current) if (entry.seq === seq) pending.current.delete(key);
        rerender();
      }
    },
    [updateSettings],
  );

  return { settings: current(), current, save };
}
