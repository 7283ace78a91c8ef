import { describe, expect, it } from 'vitest';
import { enqueuePrintJob } from './printQueue';

interface Gate {
  open(): void;
  fail(error: Error): void;
  promise: Promise<void>;
}

function gate(): Gate {
  let open!: () => void;
  let fail!: (error: Error) => void;
  const promise = new Promise<void>((resolve, reject) => {
    open = resolve;
    fail = reject;
  });
  return { open, fail, promise };
}

const turns = async (count = 10) => {
  for (let i = 0; i < count; i += 1) await Promise.resolve();
};

describe('the serial print queue', () => {
  it('runs jobs one at a time in the order they were queued', async () => {
    const events: string[] = [];
    const gates = [gate(), gate(), gate()];
    const results = gates.map((g, index) =>
      enqueuePrintJob(async () => {
        events.push(`start ${index}`);
        await g.promise;
        events.push(`end ${index}`);
        return index;
      }),
    );
    await turns();
    expect(events).toEqual(['start 0']);
    // Opening a later gate first must not let its job overtake.
    gates[2].open();
    gates[1].open();
    await turns();
    expect(events).toEqual(['start 0']);
    gates[0].open();
    expect(await Promise.all(results)).toEqual([0, 1, 2]);
    expect(events).toEqual(['start 0', 'end 0', 'start 1', 'end 1', 'start 2', 'end 2']);
  });

  it('a failed receipt reaches its caller, and the kitchen ticket still starts after it settled', async () => {
    const events: string[] = [];
    const receiptGate = gate();
    const receipt = enqueuePrintJob(async () => {
      events.push('receipt start');
      await receiptGate.promise;
    });
    const ticket = enqueuePrintJob(async () => {
      events.push('ticket start');
      return 'ticket printed';
    });
    await turns();
    expect(events).toEqual(['receipt start']);
    receiptGate.fail(new Error('paper out'));
    await expect(receipt).rejects.toThrow('paper out');
    await expect(ticket).resolves.toBe('ticket printed');
    expect(events).toEqual(['receipt start', 'ticket start']);
  });

  it('a job that throws before its first await does not stop the queue', async () => {
    const broken = enqueuePrintJob<never>(() => {
      throw new Error('no settings');
    });
    const next = enqueuePrintJob(async () => 'next');
    await expect(broken).rejects.toThrow('no settings');
    await expect(next).resolves.toBe('next');
  });

  it('a job queued after the queue went idle starts at once', async () => {
    await enqueuePrintJob(async () => 'first');
    let started = false;
    const later = enqueuePrintJob(async () => {
      started = true;
    });
    await turns(3);
    expect(started).toBe(true);
    await later;
  });
});
