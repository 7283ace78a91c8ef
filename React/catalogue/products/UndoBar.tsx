// The bar at the bottom of the inventory: a notice with an optional action button.
export function UndoBar({ message, action, onAction }: { message: string; action?: string; onAction?: () => void }) {
  return (
    <div role="status" className="fixed bottom-6 left-1/2 z-[170] flex -translate-x-1/2 items-center gap-4 rounded-xl bg-gray-900 px-4 py-3 text-sm text-white shadow-lg">
      <span>{message}</span>
      {action && onAction && (
        <button type="button" onClick={onAction} className="font-semibold text-purple-300 hover:text-purple-200">
          {action}
        </button>
      )}
    </div>
  );
}
