// The backup service on the stand-in: one document per device of an account, kept as it was
// sent; every request must carry the account's bearer token.
import type { Standin, StandinService } from './server';

export const BACKUP_PREFIX = '/backup';

export interface StoredBackup {
  deviceId: string;
  name: string;
  document: string;
  updatedAt: string;
}

export interface StandinBackups {
  /** By device id. */
  documents: Map<string, StoredBackup>;
  /** Every token the requests carried, decoded ("e-mail|subscriber|device"). */
  tokens: string[];
}

const stores = new WeakMap<Standin, StandinBackups>();

export function standinBackups(standin: Standin): StandinBackups {
  const store = stores.get(standin);
  if (!store) throw new Error('stand-in: backupService is not registered');
  return store;
}

const decode = (header: string | undefined): string[] | null => {
  const match = /^Bearer (.+)$/.exec(header ?? '');
  if (!match) return null;
  const parts = Buffer.from(match[1], 'base64').toString('utf8').split('|');
  return parts.length === 3 && parts.every((part) => part !== '') ? parts : null;
};

const stamp = () => new Date().toISOString().replace('T', ' ').slice(0, 19);

export function backupService(subscriberId = 'SUB-1'): StandinService {
  return (standin) => {
    const store: StandinBackups = { documents: new Map(), tokens: [] };
    stores.set(standin, store);
    const account = (header: string | undefined) => {
      const parts = decode(header);
      if (parts) store.tokens.push(parts.join('|'));
      return parts && parts[1] === subscriberId ? parts : null;
    };

    standin.on('POST', `${BACKUP_PREFIX}/create`, (request) => {
      const parts = account(request.headers.authorization);
      if (!parts) return { status: 401, body: { success: false, message: 'unauthorised' } };
      const deviceId = parts[2];
      const document = request.body.toString('utf8');
      let name = deviceId;
      try {
        const settings = (JSON.parse(document) as { payload?: { settings?: { value?: { deviceName?: string } }[] } }).payload?.settings?.[0]?.value;
        name = settings?.deviceName || deviceId;
      } catch {
        return { status: 400, body: { success: false, message: 'not a backup document' } };
      }
      const updatedAt = stamp();
      store.documents.set(deviceId, { deviceId, name, document, updatedAt });
      return { body: { success: true, device_id: deviceId, updated_at: updatedAt } };
    });
    standin.on('GET', `${BACKUP_PREFIX}/list`, (request) => {
      if (!account(request.headers.authorization)) return { status: 401, body: { success: false } };
      const backups = [...store.documents.values()].map((entry) => ({
        device_id: entry.deviceId,
        name: entry.name,
        has_backup: true,
        updated_at: entry.updatedAt,
        size: entry.document.length,
      }));
      return { body: { success: true, backups } };
    });
    standin.on('GET', `${BACKUP_PREFIX}/restore`, (request) => {
      if (!account(request.headers.authorization)) return { status: 401, body: { success: false } };
      const entry = store.documents.get(request.query.device_id ?? '');
      return entry ? { headers: { 'content-type': 'application/json' }, body: entry.document } : { status: 404, body: { success: false, message: 'no backup' } };
    });
  };
}
