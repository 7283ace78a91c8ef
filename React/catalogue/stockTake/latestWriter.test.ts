import { describe, expect, it, vi } from 'vitest';
import { latestWriter } from './latestWriter';

/** A store whose writes finish when the test says so. */
function heldStore() {
  const started: number[] = [];
  const finish: ((error?: Error) => void)[] = [];
  const store = (value: number) =>
    new Promise<void>((resolve, reject) => {
      started.push(value);
      finish.push((error) => (error ? reject(error) : resolve()));
    });
  return { started, finish, store };
}
const tick = () => new Promise<void>((resolve) => setImmediate(resolve));

describe('latestWriter', () => {
  it('writes the first state, then only the newest of those given while it was in flight', async () => {
    const { started, finish, store } = heldStore();
    const writer = latestWriter(store, vi.fn());
    writer.write(1);
    await tick();
    writer.write(2);
    writer.write(3);
    writer.write(4);
    expect(started).toEqual([1]);
    finish[0]();
    await tick();
    expect(started).toEqual([1, 4]);
    finish[1]();
    await writer.flush();
    expect(started).toEqual([1, 4]);
  });

  it('starts no write before the change that asked for it has returned', () => {
    const { started, store } = heldStore();
    latestWriter(store, vi.fn()).write(1);
    expect(started).toEqual([]);
  });

  it('waits for its turn before a run of writes and then writes the newest state given meanwhile', async () => {
    const { started, finish, store } = heldStore();
    let drawn: () => void = () => undefined;
    const writer = latestWriter(store, vi.fn(), () => new Promise<void>((resolve) => (drawn = resolve)));
    writer.write(1);
    writer.write(2);
    await tick();
    expect(started).toEqual([]);
    let flushed = false;
    void writer.flush().then(() => (flushed = true));
    drawn();
    await tick();
    expect(started).toEqual([2]);
    expect(flushed).toBe(false);
    finish[0]();
    await tick();
    expect(flushed).toBe(true);
  });

  it('reports a failed write and still writes the state given after it', async () => {
    const { started, finish, store } = heldStore();
    const onError = vi.fn();
    const writer = latestWriter(store, onError);
    writer.write(1);
    await tick();
    writer.write(2);
    finish[0](new Error('disk full'));
    await tick();
    finish[1]();
    await writer.flush();
    expect(started).toEqual([1, 2]);
    expect(onError).toHaveBeenCalledTimes(1);
    expect(onError.mock.calls[0][0]).toEqual(new Error('disk full'));
  });

  it('settles a flush only when the states given during it are written too', async () => {
    const { started, finish, store } = heldStore();
    const writer = latestWriter(store, vi.fn());
    writer.write(1);
    let flushed = false;
    void writer.flush().then(() => (flushed = true));
    await tick();
    writer.write(2);
    finish[0]();
    await tick();
    expect(flushed).toBe(false);
    finish[1]();
    await tick();
    expect(started).toEqual([1, 2]);
    expect(flushed).toBe(true);
    await expect(writer.flush()).resolves.toBeUndefined();
  });
});
