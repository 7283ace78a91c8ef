// The four charts of the reports screen, fed with the series the statistics already hold:
// daily revenue, payment methods, order types (with a tile per type) and the items sold.
import { useEffect, useState } from 'react';
import { Area, AreaChart, Bar, BarChart, CartesianGrid, Cell, Legend, Pie, PieChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import { afterPaint } from '../../core/afterPaint';

export const SLICE_COLOURS = ['#8b5cf6', '#06b6d4', '#10b981', '#f59e0b', '#ef4444', '#ec4899'];
export const ORDER_TYPE_COLOURS: Record<string, string> = { dine_in: '#10b981', delivery: '#0ea5e9', take_away: '#f59e0b' };
const TOOLTIP_STYLE = { backgroundColor: '#ffffff', borderRadius: 12, border: '1px solid #f3f4f6' };
const CHART_HEIGHT = 256;

export interface ChartSeries {
  revenueChartData: { date: string; revenue: number }[];
  paymentChartData: { name: string; value: number }[];
  orderTypeChartData: { type: string; label: string; count: number; revenue: number }[];
  topProducts: { name: string; revenue: number }[];
}

/** The start of a day key's local day. */
export function dayStart(key: string): Date {
  const [y, m, d] = key.split('-').map(Number);
  return new Date(y, (m || 1) - 1, d || 1);
}

/** "<day>/<month>" without leading zeros. */
export function dayTick(key: string): string {
  const day = dayStart(key);
  return `${day.getDate()}/${day.getMonth() + 1}`;
}

/** Names longer than 12 characters are cut to 12 and "...". */
export const shortName = (name: string): string => (name.length > 12 ? `${name.slice(0, 12)}...` : name);

function ChartCard({ title, children, testId }: { title: string; children: React.ReactNode; testId: string }) {
  return (
    <section className="rounded-3xl border border-gray-100 bg-white p-5" data-testid={testId}>
      <h3 className="mb-4 text-sm font-semibold text-gray-900">{title}</h3>
      {children}
    </section>
  );
}

/**
 * How many of `count` charts are drawn: none at first, then one more in each task after a frame
 * has been drawn. A chart measures its labels and lays itself out when it first draws, so each
 * does that in a task of its own, after the rest of the page; the daily chart (a year of sales:
 * hundreds of labels) comes last, when the small charts have readied the code they share.
 */
function useChartsDrawn(count: number): number {
  const [drawn, setDrawn] = useState(0);
  useEffect(() => {
    if (drawn >= count) return undefined;
    let live = true;
    void afterPaint().then(() => {
      if (live) setDrawn((now) => now + 1);
    });
    return () => {
      live = false;
    };
  }, [drawn, count]);
  return drawn;
}

/** A chart at its full width and height; until it draws, an empty box of its size. */
function ChartBox({ drawn, children }: { drawn: boolean; children: React.ReactElement }) {
  if (!drawn) return <div style={{ height: CHART_HEIGHT }} />;
  return (
    <ResponsiveContainer width="100%" height={CHART_HEIGHT}>
      {children}
    </ResponsiveContainer>
  );
}

export interface ReportChartsProps {
  series: ChartSeries;
  locale: string;
  money: (amount: number) => string;
}

export function ReportCharts({ series, locale, money }: ReportChartsProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const revenueName = t('report', 'totalRevenue');
  const top5 = series.topProducts.slice(0, 5);
  const drawn = useChartsDrawn(4);
  return (
    <div className="space-y-6">
      <ChartCard title={`${t('report', 'daily')} ${revenueName}`} testId="chart-revenue">
        <ChartBox drawn={drawn >= 4}>
          <AreaChart data={series.revenueChartData}>
            <defs>
              <linearGradient id="colorRevenue" x1="0" y1="0" x2="0" y2="1">
                <stop offset="5%" stopColor="#8b5cf6" stopOpacity={0.3} />
                <stop offset="95%" stopColor="#8b5cf6" stopOpacity={0} />
              </linearGradient>
            </defs>
            <CartesianGrid strokeDasharray="3 3" stroke="#f0f0f0" />
            <XAxis dataKey="date" tickFormatter={dayTick} />
            <YAxis tickFormatter={(v: number) => money(v)} width={96} />
            <Tooltip
              contentStyle={TOOLTIP_STYLE}
              formatter={(value) => [money(Number(value)), revenueName]}
              labelFormatter={(label) => formatDateTime(dayStart(String(label)))}
            />
            <Area type="monotone" dataKey="revenue" stroke="#8b5cf6" strokeWidth={2} fill="url(#colorRevenue)" isAnimationActive={false} />
          </AreaChart>
        </ChartBox>
      </ChartCard>
      <div className="grid grid-cols-1 gap-6 xl:grid-cols-3">
        <ChartCard title={t('report', 'paymentBreakdown')} testId="chart-payments">
          <ChartBox drawn={drawn >= 1}>
            <PieChart>
              <Pie
                data={series.paymentChartData}
                dataKey="value"
                nameKey="name"
                cx="50%"
                cy="50%"
                innerRadius={60}
                outerRadius={80}
                paddingAngle={5}
                labelLine={false}
                label={({ name, percent }) => `${name} (${Math.round((percent ?? 0) * 100)}%)`}
                isAnimationActive={false}
              >
                {series.paymentChartData.map((row, index) => (
                  <Cell key={row.name} fill={SLICE_COLOURS[index % SLICE_COLOURS.length]} />
                ))}
              </Pie>
              <Tooltip contentStyle={TOOLTIP_STYLE} formatter={(value) => money(Number(value))} />
              <Legend />
            </PieChart>
          </ChartBox>
        </ChartCard>
        <ChartCard title={`${t('dining', 'orderType')} ${t('report', 'reports')}`} testId="chart-order-types">
          <ChartBox drawn={drawn >= 2}>
            <BarChart data={series.orderTypeChartData}>
              <CartesianGrid strokeDasharray="3 3" stroke="#f0f0f0" />
              <XAxis dataKey="label" />
              <YAxis allowDecimals={false} />
              <Tooltip
                contentStyle={TOOLTIP_STYLE}
                formatter={(value, name) =>
                  name === 'count' ? [value, locale === 'en' ? 'Transactions' : 'Jumlah Transaksi'] : [money(Number(value)), t('report', 'totalRevenue')]
                }
              />
              <Legend />
              <Bar dataKey="count" radius={[8, 8, 0, 0]} isAnimationActive={false}>
                {series.orderTypeChartData.map((row) => (
                  <Cell key={row.type} fill={ORDER_TYPE_COLOURS[row.type] ?? '#8b5cf6'} />
                ))}
              </Bar>
            </BarChart>
          </ChartBox>
          <div className="mt-3 grid grid-cols-3 gap-2">
            {series.orderTypeChartData.map((row) => (
              <div key={row.type} className="rounded-2xl bg-gray-50 p-2 text-center" data-testid={`order-type-${row.type}`}>
                <p className="text-[11px] text-gray-500">{row.label}</p>
                <p className="text-sm font-bold text-gray-900">{row.count.toLocaleString()}</p>
                <p className="text-[11px] text-gray-600">{money(row.revenue)}</p>
              </div>
            ))}
          </div>
        </ChartCard>
        <ChartCard title={t('report', 'itemsSold')} testId="chart-items">
          <ChartBox drawn={drawn >= 3}>
            <BarChart data={top5} layout="vertical">
              <CartesianGrid strokeDasharray="3 3" stroke="#f0f0f0" />
              <XAxis type="number" tickFormatter={(v: number) => money(v)} />
              <YAxis type="category" dataKey="name" width={100} tickFormatter={(name: string) => shortName(String(name))} />
              <Tooltip contentStyle={TOOLTIP_STYLE} formatter={(value) => [money(Number(value)), t('report', 'totalRevenue')]} />
              <Bar dataKey="revenue" fill="#8b5cf6" radius={[0, 4, 4, 0]} isAnimationActive={false} />
            </BarChart>
          </ChartBox>
        </ChartCard>
      </div>
    </div>
  );
}
