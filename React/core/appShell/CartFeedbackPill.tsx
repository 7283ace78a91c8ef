// The pill at the top centre after an item was added (`morvel-cart-feedback`).
import { useEffect, useState } from 'react';

export const CART_FEEDBACK_EVENT = 'morvel-cart-feedback';
export const CART_FEEDBACK_MS = 1_400;

interface Feedback {
  message: string;
  quantity: number;
  at: number;
}

export function CartFeedbackPill() {
  const [feedback, setFeedback] = useState<Feedback | null>(null);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const onFeedback = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail as { message?: unknown; quantity?: unknown } | null;
      if (!detail || typeof detail !== 'object') return;
      setFeedback({ message: String(detail.message ?? ''), quantity: Number(detail.quantity ?? 1), at: Date.now() });
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => setFeedback(null), CART_FEEDBACK_MS);
    };
    window.addEventListener(CART_FEEDBACK_EVENT, onFeedback);
    return () => {
      window.removeEventListener(CART_FEEDBACK_EVENT, onFeedback);
      if (timer) clearTimeout(timer);
    };
  }, []);
  if (!feedback) return null;
  return (
    <div className="pointer-events-none fixed left-1/2 top-4 z-[400] -translate-x-1/2" role="status" data-testid="cart-feedback">
      <div key={feedback.at} className="animate-in flex items-center gap-2 rounded-full bg-gray-900 px-4 py-2 text-sm font-medium text-white shadow-lg">
        <span className="max-w-[16rem] truncate">{feedback.message}</span>
        <span className="font-bold">{feedback.quantity}x</span>
      </div>
    </div>
  );
}
