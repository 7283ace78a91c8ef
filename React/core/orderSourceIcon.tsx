// The icon of an order source: a drawing for the known icon keys, else the text itself.
import { Bike, Globe, Instagram, MessageCircle, Phone, ShoppingBag, ShoppingBasket, Store, Truck, UtensilsCrossed, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';

const ICONS: Record<string, LucideIcon> = {
  globe: Globe,
  store: Store,
  'message-circle': MessageCircle,
  instagram: Instagram,
  bike: Bike,
  truck: Truck,
  'shopping-bag': ShoppingBag,
  'shopping-basket': ShoppingBasket,
  'utensils-crossed': UtensilsCrossed,
  phone: Phone,
};

export const DEFAULT_SOURCE_ICON = '🏷️';

export function resolveOrderSourceIcon(icon: string | null | undefined, size = 28): ReactNode {
  const text = String(icon ?? '');
  const key = text.trim().toLowerCase();
  const Icon = ICONS[key];
  if (Icon) return <Icon size={size} aria-hidden="true" data-icon={key} />;
  return (
    <span aria-hidden="true" data-icon="text" style={{ fontSize: size * 0.75, lineHeight: 1 }}>
      {text === '' ? DEFAULT_SOURCE_ICON : text}
    </span>
  );
}
