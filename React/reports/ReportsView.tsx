// The view "reports": the filter bar, the overview (figure cards, sources, loyalty, attendance,
// charts, the eight sections) and the panels, as a side list in wide windows and as a tab strip
// with a detail dialog in narrow ones.
import { ArrowLeft, BarChart3, X } from 'lucide-react';
import { useCallback, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useMediaQuery } from '../core/chrome/useMediaQuery';
import { formatCurrency } from '../core/format';
import { usePOS } from '../core/provider/usePOS';
import { useToast } from '../core/toast/useToast';
import { translate } from '../i18n/translate';
import { AttendanceReport } from './attendance/AttendanceReport';
import { ReportPanel } from './sections/ReportPanel';
import { ReportSections } from './sections/ReportSections';
import type { ReportData, ReportNav } from './sections/sectionTypes';
import { printDailySummary, type PrintDailyReport } from './screen/dailySummaryPrint';
import { FigureCards, SourcesAndLoyalty } from './screen/FigureCards';
import { ReportCharts } from './screen/ReportCharts';
import { ReportDialogs } from './screen/ReportDialogs';
import { ReportExports } from './screen/ReportExports';
import { ReportFilterBar } from './screen/ReportFilterBar';
import { INITIAL_FILTERS, narrowTabs, panelTitle, sectionScrollTop, sidePanels, type PanelId, type ReportFilters } from './screen/reportFrame';
import { useReportData } from './screen/useReportData';
import { useReportDialogs } from './screen/useReportDialogs';

export const WIDE_QUERY = '(min-width: 768px)';

/**
 * The overview behind a wide panel: it keeps its width, so that the charts keep their size and
 * are not drawn again, and the engine skips it (content-visibility: not drawn, not reached by the
 * keyboard, not read out). Visibility or inert would have the style of each of its thousands of
 * elements worked out again at every switch.
 */
const HIDDEN_OVERVIEW = {
  'aria-hidden': true,
  'data-testid': 'report-overview-hidden',
  style: { height: 0, overflow: 'hidden', contain: 'strict', contentVisibility: 'hidden' },
} as const;

export interface ReportsViewProps {
  /** Tests hand in their own print entry point. */
  loadDailyReport?: () => Promise<PrintDailyReport>;
}

function scrollParent(element: HTMLElement): HTMLElement | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === 'auto' || overflow === 'scroll') return node;
  }
  return null;
}

export function ReportsView({ loadDailyReport }: ReportsViewProps) {
  const { state, locale } = usePOS();
  const { showToast } = useToast();
  const settings = state.shopSettings;
  const wide = useMediaQuery(WIDE_QUERY);
  const attendanceOn = settings.attendanceEnabled === true;
  const [filters, setFilters] = useState<ReportFilters>(INITIAL_FILTERS);
  const [widePanel, setWidePanel] = useState<PanelId>('overview');
  const [narrowSection, setNarrowSection] = useState('overview');
  const [narrowDialog, setNarrowDialog] = useState<PanelId | null>(null);
  const [printing, setPrinting] = useState(false);
  const printingRef = useRef(false);
  const filterBarRef = useRef<HTMLDivElement>(null);
  const tabStripRef = useRef<HTMLDivElement>(null);
  // The filter bar sits right below the tab strip, whatever height the strip has.
  const [stripHeight, setStripHeight] = useState(0);
  useLayoutEffect(() => {
    setStripHeight(wide ? 0 : (tabStripRef.current?.offsetHeight ?? 0));
  }, [wide]);
  const { data, loading, selection } = useReportData(filters);
  const dialogs = useReportDialogs();
  const currency = settings.currency || 'IDR';
  // The currency's own format, without the shop's custom symbol: the figures read as the
  // report's invoice dialog reads them.
  const money = useCallback((amount: number) => formatCurrency(amount, { currency, locale }), [currency, locale]);
  const t = (section: string, key: string) => translate(section, key, locale);

  const showDetails = useCallback(
    (panel: PanelId) => {
      if (wide) setWidePanel(panel);
      else setNarrowDialog(panel);
    },
    [wide],
  );

  const { openProduct, openCustomer, openCategory, openInvoice, editExpense, deleteExpense } = dialogs;
  const nav: ReportNav = useMemo(
    () => ({ openProduct, openCustomer, openCategory, openInvoice, editExpense, deleteExpense, showDetails }),
    [openProduct, openCustomer, openCategory, openInvoice, editExpense, deleteExpense, showDetails],
  );
  // Inside the narrow dialog a row first closes that dialog.
  const dialogNav: ReportNav = useMemo(() => {
    const closing =
      <A extends unknown[]>(run: (...args: A) => void) =>
      (...args: A) => {
        setNarrowDialog(null);
        run(...args);
      };
    return { ...nav, openProduct: closing(nav.openProduct), openCustomer: closing(nav.openCustomer), openCategory: closing(nav.openCategory), openInvoice: closing(nav.openInvoice) };
  }, [nav]);

  const print = async () => {
    // The figures of the chosen period are printed, not those still shown while it is computed.
    if (printingRef.current || !data || loading) return;
    printingRef.current = true;
    setPrinting(true);
    try {
      await printDailySummary({ stats: data.stats, filters, settings, locale, toast: showToast, load: loadDailyReport });
    } finally {
      printingRef.current = false;
      setPrinting(false);
    }
  };

  const goToTab = (id: string) => {
    setNarrowSection(id);
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        const section = document.getElementById(`section-${id}`);
        if (!section) return;
        const bars = (filterBarRef.current?.offsetHeight ?? 0) + (tabStripRef.current?.offsetHeight ?? 0);
        const container = scrollParent(section);
        const top = section.getBoundingClientRect().top;
        if (container) {
          container.scrollTo({ top: sectionScrollTop(top, container.getBoundingClientRect().top, container.scrollTop, bars), behavior: 'smooth' });
        } else {
          window.scrollTo({ top: sectionScrollTop(top, 0, window.scrollY, bars), behavior: 'smooth' });
        }
      }),
    );
  };

  const { period, from, to } = filters;
  const attendance = useMemo(() => <AttendanceReport period={period} from={from} to={to} />, [period, from, to]);
  const { deliveryFilters, setDeliveryFilters } = dialogs;
  const loyaltyOn = settings.loyaltyEnabled === true;
  const loadingText = t('common', 'loading');
  // While the next figures are computed the last ones stay, marked as out of date; the parts
  // drawn from them are kept as they are (a year of sales takes long to draw again).
  const figures = (content: ReactNode, shown: ReportData | null, busy: boolean) =>
    shown ? (
      <div className="relative">
        {busy && (
          <p role="status" className="absolute right-0 top-0 z-10 rounded-full bg-white px-3 py-1 text-xs font-semibold text-gray-600 shadow" data-testid="report-loading">
            {loadingText}
          </p>
        )}
        <div aria-busy={busy} className={busy ? 'opacity-60 transition-opacity' : undefined}>
          {content}
        </div>
      </div>
    ) : (
      <p role="status" className="py-2 text-sm text-gray-500" data-testid="report-loading">
        {loadingText}
      </p>
    );
  // A wide panel hides the overview without taking it down: its sections and charts stay drawn
  // with the figures they showed, so going back costs nothing unless the figures changed
  // meanwhile, and then the overview draws once, on the way back.
  const overviewShown = !wide || widePanel === 'overview';
  const [overviewData, setOverviewData] = useState<ReportData | null>(data);
  if (overviewShown && overviewData !== data) setOverviewData(data);
  const drawn = overviewShown ? data : overviewData;
  const overviewHead = useMemo(
    () =>
      drawn && (
        <>
          <div id="section-overview">
            <FigureCards stats={drawn.stats} locale={locale} money={money} />
          </div>
          <SourcesAndLoyalty stats={drawn.stats} locale={locale} money={money} loyaltyEnabled={loyaltyOn} />
        </>
      ),
    [drawn, locale, money, loyaltyOn],
  );
  const overviewBody = useMemo(
    () =>
      drawn && (
        <>
          <ReportCharts series={drawn.stats} locale={locale} money={money} />
          <ReportSections data={drawn} nav={nav} locale={locale} money={money} />
        </>
      ),
    [drawn, locale, money, nav],
  );
  // The attendance section shows once: in the attendance panel while that is chosen.
  const overviewAttendance = attendanceOn && (wide ? widePanel !== 'attendance' : narrowSection === 'attendance');
  const overview =
    drawn || overviewShown
      ? figures(
          <div className="space-y-6" data-testid="report-overview">
            {overviewHead}
            {overviewAttendance && <div id="section-attendance">{attendance}</div>}
            {overviewBody}
          </div>,
          drawn,
          overviewShown && loading,
        )
      : null;
  const panelOf = useCallback(
    (panel: PanelId, panelNav: ReportNav) =>
      data && (
        <ReportPanel panel={panel} data={data} nav={panelNav} locale={locale} money={money} deliveryFilters={deliveryFilters} onDeliveryFilters={setDeliveryFilters} attendance={attendance} />
      ),
    [data, locale, money, deliveryFilters, setDeliveryFilters, attendance],
  );
  const widePanelContent = useMemo(() => (widePanel === 'overview' ? null : panelOf(widePanel, nav)), [panelOf, widePanel, nav]);
  const narrowPanelContent = useMemo(() => (narrowDialog ? panelOf(narrowDialog, dialogNav) : null), [panelOf, narrowDialog, dialogNav]);

  const filterBar = (
    <div ref={filterBarRef} className="sticky z-20 bg-gray-50/95 py-3 backdrop-blur" style={{ top: stripHeight }}>
      <ReportFilterBar filters={filters} onChange={(patch) => setFilters((now) => ({ ...now, ...patch }))} sources={selection.sources} locale={locale} printing={printing} printable={data !== null && !loading} onPrint={() => void print()} />
    </div>
  );

  return (
    <div className="px-4 pb-10 pt-4 lg:px-8" data-testid="reports-view">
      <header className="mb-2">
        <h1 className="text-2xl font-bold text-gray-900">{t('report', 'reports')}</h1>
        <p className="text-sm text-gray-500">{t('report', 'salesSummary')}</p>
      </header>
      {!wide && (
        <div ref={tabStripRef} className="sticky top-0 z-30 -mx-4 flex gap-1.5 overflow-x-auto bg-gray-50 px-4 py-2" role="tablist" aria-label={t('report', 'reports')}>
          {narrowTabs(locale, attendanceOn).map((tab) => (
            <button
              key={tab.id}
              type="button"
              role="tab"
              aria-selected={narrowSection === tab.id}
              className={`shrink-0 rounded-full px-3 py-1.5 text-xs font-semibold ${narrowSection === tab.id ? 'bg-purple-600 text-white' : 'bg-white text-gray-600 border border-gray-200'}`}
              onClick={() => goToTab(tab.id)}
            >
              {tab.label}
            </button>
          ))}
        </div>
      )}
      {filterBar}
      {wide ? (
        <div className="flex gap-6">
          <nav className="w-56 shrink-0 space-y-1" aria-label={t('report', 'reports')}>
            {sidePanels(attendanceOn).map((panel) => (
              <button
                key={panel}
                type="button"
                aria-current={widePanel === panel ? 'page' : undefined}
                className={`block w-full rounded-xl px-3 py-2 text-left text-sm font-medium ${widePanel === panel ? 'bg-purple-600 text-white' : 'text-gray-700 hover:bg-white'}`}
                onClick={() => setWidePanel(panel)}
              >
                {panelTitle(panel, locale)}
              </button>
            ))}
          </nav>
          <div className="min-w-0 flex-1">
            <div {...(overviewShown ? {} : HIDDEN_OVERVIEW)}>{overview}</div>
            {!overviewShown && (
              <section className="rounded-3xl border border-gray-100 bg-white p-5" data-testid="report-detail-panel">
                <div className="mb-4 flex flex-wrap items-center justify-between gap-3">
                  <div className="flex items-center gap-2">
                    <BarChart3 size={18} className="text-purple-600" aria-hidden="true" />
                    <div>
                      <h2 className="text-base font-bold text-gray-900">{panelTitle(widePanel, locale)}</h2>
                      <p className="text-xs text-gray-500">{widePanel === 'attendance' ? (locale === 'en' ? 'Report view' : 'Tampilan laporan') : t('common', 'details')}</p>
                    </div>
                  </div>
                  <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 text-xs font-semibold text-gray-700" onClick={() => setWidePanel('overview')}>
                    {locale === 'en' ? 'Back to Overview' : 'Kembali ke Ikhtisar'}
                  </button>
                </div>
                {widePanel === 'attendance' ? attendance : figures(widePanelContent, data, loading)}
              </section>
            )}
            <ReportExports selection={selection} filters={filters} />
          </div>
        </div>
      ) : (
        <>
          {overview}
          <ReportExports selection={selection} filters={filters} />
        </>
      )}
      {narrowDialog && (
        <div className="fixed inset-0 z-[170] flex items-end justify-center bg-black/50 sm:items-center">
          <div role="dialog" aria-modal="true" aria-label={panelTitle(narrowDialog, locale)} className="flex max-h-[92vh] w-full max-w-lg flex-col overflow-hidden rounded-t-[1.5rem] bg-white sm:rounded-[1.5rem]">
            <div className="flex items-center gap-2 border-b border-gray-100 px-4 py-3">
              <button type="button" title={t('common', 'back')} aria-label={t('common', 'back')} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={() => setNarrowDialog(null)}>
                <ArrowLeft size={18} aria-hidden="true" />
              </button>
              <BarChart3 size={18} className="text-purple-600" aria-hidden="true" />
              <div className="min-w-0 flex-1">
                <h2 className="truncate text-base font-bold text-gray-900">{panelTitle(narrowDialog, locale)}</h2>
                <p className="text-xs text-gray-500">{t('common', 'details')}</p>
              </div>
              <button type="button" title={t('common', 'close')} aria-label={t('common', 'close')} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={() => setNarrowDialog(null)}>
                <X size={18} aria-hidden="true" />
              </button>
            </div>
            <div className="overflow-y-auto p-4">
              {narrowDialog === 'attendance' ? attendance : figures(narrowPanelContent, data, loading)}
            </div>
          </div>
        </div>
      )}
      {data && <ReportDialogs dialogs={dialogs} data={data} locale={locale} money={money} printing={printing} setPrinting={setPrinting} />}
    </div>
  );
}
