// How the shift screen writes a duration and which starting amounts it offers.
/** Whole hours and the whole minutes left over: "2 jam 5 menit", or "2h 5m" outside Indonesian. */
export function formatShiftDuration(milliseconds: number, locale: string): string {
  const total = Math.max(0, Math.floor((Number.isFinite(milliseconds) ? milliseconds : 0) / 60_000));
  const hours = Math.floor(total / 60);
  const minutes = total % 60;
  return locale === 'id' ? `${hours} jam ${minutes} menit` : `${hours}h ${minutes}m`;
}

const QUICK_AMOUNTS: Readonly<Record<string, readonly number[]>> = {
  IDR: [50_000, 100_000, 200_000, 500_000],
  JPY: [1_000, 2_000, 5_000, 10_000],
  KRW: [10_000, 20_000, 50_000, 100_000],
};

/** The four quick starting amounts of a currency. */
export function startingCashQuickAmounts(currency: string | undefined): readonly number[] {
  return QUICK_AMOUNTS[(currency || 'IDR').toUpperCase()] ?? [10, 20, 50, 100];
}

/** A typed amount as a decimal number; 0 when empty or unreadable. */
export function readDecimal(text: string): number {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? value : 0;
}
