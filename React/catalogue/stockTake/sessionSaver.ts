// The running session's writes. A change is drawn at once and stored after that frame's paint:
// one write at a time, the newest state waiting for the next one, and each write sends what
// changed since the state last stored (a new session's first write is the whole of it). One
// saver per store, shared by every mount of the screen, so a screen opened again reads the
// session only after the counts typed before leaving are stored.
import type { StockOpnameSession } from '../../storage/types';
import { afterPaint } from '../../core/afterPaint';
import { latestWriter } from './latestWriter';
import type { StockTakeStore } from './stockTakeStore';

export interface SessionSaver {
  /** Takes the newest state of the running session; returns at once. */
  write(session: StockOpnameSession): void;
  /** Settles when every state given so far is stored (or its write failed). */
  flush(): Promise<void>;
  /** Stores a state now, after the ones before it; rejects when it cannot be stored. */
  save(session: StockOpnameSession): Promise<void>;
  /** Tells the saver the state the store holds (as read or written elsewhere). */
  held(session: StockOpnameSession | null): void;
  /** Whether the store holds a state of the session `id` (the last one written or read). */
  holds(id: string): boolean;
}

const savers = new WeakMap<StockTakeStore, SessionSaver>();

export function sessionSaver(store: StockTakeStore): SessionSaver {
  const known = savers.get(store);
  if (known) return known;
  let stored: StockOpnameSession | null = null;
  const save = async (session: StockOpnameSession) => {
    await store.saveStockOpnameChanges(session, stored?.id === session.id ? stored : null);
    stored = session;
  };
  // The change stays on screen; the next one writes what changed since the last stored state.
  const writer = latestWriter(save, (error) => console.error('[StockOpname] session save failed:', error), afterPaint);
  const saver: SessionSaver = {
    write: writer.write,
    flush: writer.flush,
    save: async (session) => {
      await writer.flush();
      await save(session);
    },
    held: (session) => {
      stored = session;
    },
    holds: (id) => stored?.id === id,
  };
  savers.set(store, saver);
  return saver;
}
