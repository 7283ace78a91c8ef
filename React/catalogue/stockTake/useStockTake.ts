// The stock-take screen's work: load sessions and the ledger, start, count, finish, adjust once, delete.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { generateId } from '../../base/ids';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import { nextTask } from '../../storage/readInSlices';
import type { InventoryMovement, StockOpnameSession } from '../../storage/types';
import { sessionSaver } from './sessionSaver';
import { buildSessionItems, changesOf, countScan, withCount } from './stockTakeModel';
import type { StockTakeStore } from './stockTakeStore';

export function useStockTake(store: StockTakeStore) {
  const { state, dispatch, locale } = usePOS();
  const { showToast } = useToast();
  const t = useCallback((key: string, section = 'stockOpname') => translate(section, key, locale), [locale]);
  const [running, setRunningState] = useState<StockOpnameSession | null>(null);
  // Counts read the latest session, so a camera callback held across counts never counts on an old copy.
  const runningRef = useRef<StockOpnameSession | null>(null);
  const setRunning = useCallback((session: StockOpnameSession | null) => {
    runningRef.current = session;
    setRunningState(session);
  }, []);
  const [history, setHistory] = useState<StockOpnameSession[]>([]);
  const [movements, setMovements] = useState<InventoryMovement[]>([]);
  const [loading, setLoading] = useState(true);
  const createdBy = state.currentUser?.name || 'System';
  const skusRef = useRef(state.skus);
  skusRef.current = state.skus;

  const saver = useMemo(() => sessionSaver(store), [store]);
  // Set while the running session is being finished: a count given then is not stored over it.
  const finishing = useRef(false);

  const load = useCallback(async () => {
    try {
      // Counts typed before (also on a screen since left) are stored before the session is read.
      await saver.flush();
      const sessions = await store.getStockOpnameSessions();
      const current = sessions.find((session) => session.status === 'in_progress') ?? null;
      saver.held(current);
      setRunning(current);
      setHistory(sessions.filter((session) => session !== current));
      setMovements(await store.getInventoryMovements());
    } catch (error) {
      console.error('[StockOpname] loadData failed:', error);
      showToast(t('failed', 'common'), 'error');
    } finally {
      setLoading(false);
    }
  }, [store, saver, showToast, t, setRunning]);

  useEffect(() => {
    void load();
  }, [load]);

  // Set while a session is being started: a second press meanwhile starts no second session.
  const starting = useRef(false);
  const start = async () => {
    if (starting.current || runningRef.current) return;
    starting.current = true;
    let session: StockOpnameSession;
    try {
      const [skus, products] = await Promise.all([store.getProductSKUs(), store.getBaseProducts()]);
      // The lines are built in a task of their own, not in the one that read the last list.
      await nextTask();
      session = { id: generateId(), status: 'in_progress', items: buildSessionItems(skus, products), createdAt: Date.now(), createdBy };
    } catch (error) {
      console.error('[StockOpname] start failed:', error);
      showToast(t('failed', 'common'), 'error');
      return;
    } finally {
      starting.current = false;
    }
    // The lines are drawn at once; the session's first write (the whole of it) follows that
    // frame's paint, and a count typed meanwhile goes into that write or follows it.
    setRunning(session);
    saver.write(session);
    await saver.flush();
    // A failed write leaves the session on screen; the next change writes it whole again.
    if (saver.holds(session.id)) showToast(t('newSession'), 'success');
    else showToast(t('failed', 'common'), 'error');
  };

  // A change is drawn at once; its write runs behind it, only the newest state waiting for the next write.
  const keep = useCallback(
    (session: StockOpnameSession) => {
      if (finishing.current) return;
      setRunning(session);
      saver.write(session);
    },
    [setRunning, saver],
  );

  const setCount = useCallback(
    (skuId: string, count: number | null) => {
      const current = runningRef.current;
      if (current) keep(withCount(current, skuId, count));
    },
    [keep],
  );

  const scan = useCallback(
    (code: string) => {
      const current = runningRef.current;
      if (!current || code.trim() === '') return;
      const found = countScan(current, code);
      if (!found) {
        showToast(`${t('barcodeNotFound')}: ${code.trim()}`, 'error');
        return;
      }
      keep(found.session);
      showToast(`${found.item.productName} ${found.item.variantLabel} +1`, 'success');
    },
    [keep, showToast, t],
  );

  const finish = async () => {
    if (!running || finishing.current) return false;
    finishing.current = true;
    try {
      const current = runningRef.current ?? running;
      await saver.save({ ...current, status: 'completed', completedAt: Date.now() });
      setRunning(null);
      await load();
      showToast(t('finishCount'), 'success');
      return true;
    } catch (error) {
      console.error('[StockOpname] finish failed:', error);
      showToast(t('failed', 'common'), 'error');
      return false;
    } finally {
      finishing.current = false;
    }
  };

  // A confirmation given while the same session is being adjusted (a double click) does nothing.
  const adjusting = useRef(new Set<string>());
  const adjust = async (listed: StockOpnameSession) => {
    if (adjusting.current.has(listed.id)) return;
    adjusting.current.add(listed.id);
    try {
      await adjustOnce(listed);
    } finally {
      adjusting.current.delete(listed.id);
    }
  };

  const adjustOnce = async (listed: StockOpnameSession) => {
    try {
      const session = (await store.getStockOpnameSessionById(listed.id)) ?? listed;
      const result = session.status === 'adjusted' ? ({ status: 'already' } as const) : await store.applyStockTakeAdjustment(session, changesOf(session), { createdBy, now: Date.now(), newId: () => generateId() });
      if (result.status === 'already') {
        await load();
        showToast(t('adjusted'), 'info');
        return;
      }
      if (result.applied.length > 0) {
        const byId = new Map(result.applied.map((change) => [change.skuId, change.qtyChange]));
        const now = Date.now();
        const payload = skusRef.current.map((sku) => (byId.has(sku.id) ? { ...sku, stock: Math.max(0, (Number(sku.stock) || 0) + (byId.get(sku.id) ?? 0)), updatedAt: now } : sku));
        // The next adjustment before a render starts from this list, not the one before it.
        skusRef.current = payload;
        dispatch({ type: 'SET_SKUS', payload });
      }
      try {
        await load();
      } catch (error) {
        console.error('[StockOpname] loadData failed after adjust:', error);
      }
      showToast(`${t('adjustSuccess')} (${result.applied.length} ${t('items')})`, 'success');
    } catch (error) {
      // Nothing was applied: the stock changes and the session mark share one transaction.
      console.error('[StockOpname] executeAdjustStock failed:', error);
      showToast(t('failed', 'common'), 'error');
    }
  };

  const remove = async (session: StockOpnameSession) => {
    try {
      await store.deleteStockOpnameSession(session.id);
      await load();
      showToast(t('deleteSession'), 'success');
    } catch (error) {
      console.error('[StockOpname] delete failed:', error);
      showToast(t('failed', 'common'), 'error');
    }
  };

  return { running, history, movements, loading, start, setCount, scan, finish, adjust, remove };
}
