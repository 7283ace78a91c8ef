// The brand mark: a rounded purple square with the till icon.
import { Store } from 'lucide-react';

export function BrandMark({ size = 48 }: { size?: number }) {
  return (
    <div
      className="flex items-center justify-center rounded-2xl bg-purple-600 text-white shadow-sm"
      style={{ width: size, height: size }}
      aria-hidden="true"
    >
      <Store size={Math.round(size * 0.5)} strokeWidth={2.25} />
    </div>
  );
}
