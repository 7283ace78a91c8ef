// The overview's figure cards, order sources and loyalty points.
import { BadgeDollarSign, Coins, Gift, Package, Percent, Receipt, Tag, TrendingDown, TrendingUp, Truck, Wallet } from 'lucide-react';
import type { ComponentType } from 'react';
import { type Sight, useSights } from '../../core/session/userRights';
import { translate } from '../../i18n/translate';
import type { ReportStats } from './statsLink';

type Tone = 'neutral' | 'blue' | 'amber' | 'green' | 'red';
const TONES: Record<Tone, string> = {
  neutral: 'text-gray-900',
  blue: 'text-blue-600',
  amber: 'text-amber-600',
  green: 'text-green-600',
  red: 'text-red-600',
};

interface Card {
  key: string;
  label: string;
  value: string;
  icon: ComponentType<{ size?: number }>;
  tone?: Tone;
  /** The right the figure needs, when it is one not everybody may see. */
  sight?: Sight;
}

export function figureCards(stats: ReportStats, locale: string, money: (n: number) => string, sees: (sight: Sight) => boolean): Card[] {
  const t = (key: string) => translate('report', key, locale);
  const en = locale === 'en';
  const adj = stats.adjustmentSummary;
  const net = adj.totalAdjustmentNet;
  const cards: Card[] = [
    { key: 'revenue', label: t('totalRevenue'), value: money(stats.totalRevenue), icon: Wallet },
    { key: 'expense', label: t('totalExpense'), value: money(stats.totalExpense), icon: TrendingDown },
    { key: 'items', label: t('itemsSold'), value: stats.totalItems.toLocaleString(), icon: Package },
    { key: 'deliveries', label: en ? 'Total Delivery' : 'Total Pengantaran', value: stats.deliveryStats.totalDeliveries.toLocaleString(), icon: Truck, tone: 'blue' },
    { key: 'cost', label: t('totalCost'), value: money(stats.totalCost), icon: Coins, sight: 'cost' },
    { key: 'gross', label: t('grossProfit'), value: money(stats.grossProfit), icon: TrendingUp, sight: 'profit' },
    { key: 'margin', label: t('profitMargin'), value: `${stats.profitMargin.toFixed(1)}%`, icon: Percent, sight: 'profit' },
    { key: 'net', label: en ? 'Net Profit' : 'Laba Bersih', value: money(stats.netIncome), icon: BadgeDollarSign, sight: 'profit' },
    { key: 'discount', label: t('totalDiscount'), value: money(stats.totalDiscount), icon: Tag },
    { key: 'adjusted', label: en ? 'Invoices With Adjustment' : 'Invoice Dengan Adjustment', value: adj.adjustedTransactionCount.toLocaleString(), icon: Receipt, tone: 'amber' },
    { key: 'adjPositive', label: en ? 'Positive Adjustment' : 'Adjustment Positif', value: money(adj.totalAdjustmentPositive), icon: TrendingUp, tone: 'green' },
    { key: 'adjNegative', label: en ? 'Negative Adjustment' : 'Adjustment Negatif', value: money(adj.totalAdjustmentNegative), icon: TrendingDown, tone: 'red' },
    { key: 'adjNet', label: en ? 'Net Adjustment' : 'Adjustment Bersih', value: `${net > 0 ? '+' : ''}${money(net)}`, icon: Receipt, tone: net > 0 ? 'green' : net < 0 ? 'red' : 'neutral' },
    { key: 'member', label: t('memberDiscount'), value: money(stats.memberDiscountSum), icon: Gift },
    { key: 'qty', label: t('qtyDiscount'), value: money(stats.qtyDiscountSum), icon: Tag },
  ];
  return cards.filter((card) => card.sight === undefined || sees(card.sight));
}

export function FigureCards({ stats, locale, money }: { stats: ReportStats; locale: string; money: (n: number) => string }) {
  const sees = useSights();
  return (
    <div className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3" data-testid="figure-cards">
      {figureCards(stats, locale, money, sees).map(({ key, label, value, icon: Icon, tone = 'neutral' }) => (
        <div key={key} className="rounded-3xl border border-gray-100 bg-white p-4" data-testid={`card-${key}`}>
          <p className="flex items-center gap-2 text-xs font-medium text-gray-500">
            <Icon size={14} />
            {label}
          </p>
          <p className={`mt-1 text-xl font-bold tabular-nums ${TONES[tone]}`}>{value}</p>
        </div>
      ))}
    </div>
  );
}

export function SourcesAndLoyalty({ stats, locale, money, loyaltyEnabled }: { stats: ReportStats; locale: string; money: (n: number) => string; loyaltyEnabled: boolean }) {
  const en = locale === 'en';
  const t = (key: string) => translate('loyalty', key, locale);
  const sources = stats.sourceSummary.slice(0, 6);
  return (
    <div className="grid grid-cols-1 gap-6 lg:grid-cols-2">
      <section className="rounded-3xl border border-gray-100 bg-white p-5" data-testid="order-sources">
        <h3 className="mb-3 text-sm font-semibold text-gray-900">{en ? 'Order Sources' : 'Sumber Pesanan'}</h3>
        {sources.length === 0 ? (
          <p className="py-4 text-center text-sm text-gray-400">{en ? 'No order sources yet' : 'Belum ada sumber pesanan'}</p>
        ) : (
          <ul className="space-y-2">
            {sources.map((source) => (
              <li key={source.id} className="flex items-center justify-between gap-3 rounded-2xl bg-gray-50 px-3 py-2">
                <span className="flex min-w-0 items-center gap-2">
                  <span aria-hidden="true">{source.icon || '🏷️'}</span>
                  <span className="min-w-0">
                    <span className="block truncate text-sm font-semibold">{source.name}</span>
                    <span className="block text-xs text-gray-500">{`${source.count.toLocaleString()} ${en ? 'transactions' : 'transaksi'}`}</span>
                  </span>
                </span>
                <span className="text-sm font-semibold tabular-nums">{money(source.revenue)}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
      {loyaltyEnabled && (
        <section className="rounded-3xl border border-gray-100 bg-white p-5" data-testid="loyalty">
          <h3 className="mb-3 text-sm font-semibold text-gray-900">{t('loyalty')}</h3>
          <div className="grid grid-cols-3 gap-3">
            <div>
              <p className="text-xs text-gray-500">{t('pointsEarned')}</p>
              <p className="text-lg font-bold text-green-600">{`+${stats.pointsEarnedSum.toLocaleString()} PTS`}</p>
            </div>
            <div>
              <p className="text-xs text-gray-500">{t('pointRedeemed')}</p>
              <p className="text-lg font-bold text-red-600">{`-${stats.pointsRedeemedSum.toLocaleString()} PTS`}</p>
            </div>
            <div className="rounded-2xl bg-gray-50 p-2">
              <p className="text-xs text-gray-500">{t('pointRedeemed')}</p>
              <p className="text-lg font-bold text-gray-900">{money(stats.pointsDiscountSum)}</p>
            </div>
          </div>
        </section>
      )}
    </div>
  );
}
