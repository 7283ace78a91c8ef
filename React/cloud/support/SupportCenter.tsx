// The support centre: tickets with the support service for a device signed in to the cloud
// account, else the mail form.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { getSupportTicketDetail, loadSupportTickets, type SupportTicket, type SupportTicketDetail } from '../../core/remote/supportClient';
import { usePOS } from '../../core/provider/usePOS';
import { baseDeviceInfo, readDeviceInfo, type SupportDeviceInfo } from './supportDevice';
import { SupportMailForm } from './SupportMailForm';
import { SupportTicketList } from './SupportTicketList';
import { SupportTicketThread } from './SupportTicketThread';

export interface SupportCenterProps {
  subscriberId?: string;
  onUnreadCountChange?: (count: number) => void;
}

const sumUnread = (tickets: readonly SupportTicket[]) => tickets.reduce((sum, ticket) => sum + (Number(ticket.unreadCount) > 0 ? Number(ticket.unreadCount) : 0), 0);

export function SupportCenter({ subscriberId: given, onUnreadCountChange }: SupportCenterProps) {
  const { state, locale } = usePOS();
  const settings = state.shopSettings;
  const subscriberId = (given || state.cloud.subscriberId || settings.subscriberId || '').trim();
  const ticketMode = state.cloud.connected && !!subscriberId;
  const email = settings.cloudEmail || state.cloud.email || '';
  const account = useMemo(() => (email && subscriberId ? { email, subscriberId } : undefined), [email, subscriberId]);
  const [device, setDevice] = useState<SupportDeviceInfo>(() => baseDeviceInfo(settings.deviceName));
  const [tickets, setTickets] = useState<SupportTicket[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [openTicket, setOpenTicket] = useState<SupportTicket | null>(null);
  const [detail, setDetail] = useState<SupportTicketDetail | null>(null);
  const [detailLoading, setDetailLoading] = useState(false);
  const [threadKey, setThreadKey] = useState(0);

  useEffect(() => {
    let live = true;
    void readDeviceInfo(baseDeviceInfo(settings.deviceName), settings.deviceId).then((info) => live && setDevice(info));
    return () => {
      live = false;
    };
  }, [settings.deviceName, settings.deviceId]);

  const loadList = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      const list = await loadSupportTickets(subscriberId, { account });
      setTickets(list);
      onUnreadCountChange?.(sumUnread(list));
    } catch (caught) {
      console.warn('[Support] Failed to fetch tickets:', caught instanceof Error ? caught.message : String(caught));
      setError(caught instanceof Error ? caught.message : null);
    } finally {
      setLoading(false);
    }
  }, [subscriberId, account, onUnreadCountChange]);

  const loadDetail = useCallback(
    async (ticket: SupportTicket) => {
      setDetailLoading(true);
      setDetail(await getSupportTicketDetail(ticket.id, subscriberId, { account }));
      setDetailLoading(false);
    },
    [subscriberId, account],
  );

  useEffect(() => {
    if (ticketMode) {
      void loadList();
      return;
    }
    setTickets([]);
    setOpenTicket(null);
    setDetail(null);
    onUnreadCountChange?.(0);
  }, [ticketMode, loadList, onUnreadCountChange]);

  if (!ticketMode) {
    return (
      <SupportMailForm
        locale={locale}
        device={device}
        initialName={state.currentUser?.name || settings.name || ''}
        initialEmail={email}
        shopName={settings.name || ''}
        deviceId={settings.deviceId || ''}
      />
    );
  }
  if (openTicket) {
    return (
      <SupportTicketThread
        key={threadKey}
        locale={locale}
        subscriberId={subscriberId}
        account={account ?? {}}
        ticket={detail}
        loading={detailLoading}
        error={null}
        onBack={() => {
          setOpenTicket(null);
          setDetail(null);
          setThreadKey((key) => key + 1);
          void loadList();
        }}
        onReload={() => void loadDetail(openTicket)}
      />
    );
  }
  return (
    <SupportTicketList
      locale={locale}
      subscriberId={subscriberId}
      accountEmail={email}
      deviceName={device.deviceName}
      tickets={tickets}
      loading={loading}
      error={error}
      account={account ?? {}}
      onReload={() => void loadList()}
      onOpen={(ticket) => {
        setOpenTicket(ticket);
        void loadDetail(ticket);
      }}
    />
  );
}
