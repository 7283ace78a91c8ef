import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MediaRecord } from '../../storage/types';
import { SmartImage } from './SmartImage';

const store = new Map<string, MediaRecord>();
const queued: string[] = [];
vi.mock('../../storage/records/mediaRecords', () => ({
  getMedia: vi.fn(async (id: string) => {
    if (id === 'media_broken') throw new Error('IndexedDB gone');
    return store.get(id);
  }),
}));
vi.mock('../../core/media/mediaQueue', () => ({ addToDownloadQueue: vi.fn(async (id: string) => void queued.push(id)) }));

afterEach(cleanup);

beforeEach(() => {
  store.clear();
  queued.length = 0;
  URL.createObjectURL = vi.fn(() => 'blob:morvel/1');
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

describe('SmartImage', () => {
  it('shows a stored picture through an object address, revoked when the element goes', async () => {
    store.set('media_P-1', { id: 'media_P-1', blob: new Blob(['x'], { type: 'image/webp' }), status: 'available', updatedAt: 1 });
    const view = render(<SmartImage mediaId="media_P-1" alt="Teh" />);
    expect(screen.getByTestId('image-loading')).toBeInTheDocument();
    expect(await screen.findByRole('img', { name: 'Teh' })).toHaveAttribute('src', 'blob:morvel/1');
    view.unmount();
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:morvel/1');
    expect(queued).toEqual([]);
  });

  it.each([
    ['a placeholder record', 'media_P-2', { id: 'media_P-2', status: 'missing', updatedAt: 1 } as MediaRecord, ['media_P-2']],
    ['no record', 'media_P-3', undefined, ['media_P-3']],
    ['an id that is not a media id', 'P-4-photo', undefined, []],
  ])('shows "No Image" for %s and asks for the download of media ids only', async (_case, id, record, expected) => {
    if (record) store.set(id, record);
    render(<SmartImage mediaId={id} alt="Teh" />);
    expect(await screen.findByTestId('image-placeholder')).toHaveTextContent('No Image');
    await waitFor(() => expect(queued).toEqual(expected));
  });

  it('shows a web address as it is, and the placeholder when the store cannot be read', async () => {
    render(<SmartImage mediaId="https://cdn.invalid/teh.png" alt="Web" />);
    expect(await screen.findByRole('img', { name: 'Web' })).toHaveAttribute('src', 'https://cdn.invalid/teh.png');
    render(<SmartImage mediaId="media_broken" alt="Broken" />);
    expect(await screen.findByTestId('image-placeholder')).toBeInTheDocument();
    expect(console.warn).toHaveBeenCalledWith('SmartImage: Gagal load media', expect.any(Error));
  });
});
