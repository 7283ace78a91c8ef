// The screens by view name. A subsystem's screen is wired here with one line when it lands;
// until then its view shows the "not available yet" panel.
import { CartPanel } from '../sales/cartPanel/CartPanel';
import { SalesView } from '../sales/SalesView';
import { SettingsScreen } from './settingsScreen';
import { AttendanceView } from '../operations/attendance/AttendanceView';
import type { ViewScreenProps, ViewScreens } from '../core/appShell/viewTypes';
import type { ComponentType } from 'react';

/** The screens that exist in this build. */
export const VIEW_SCREENS: ViewScreens = { sales: SalesView, settings: SettingsScreen, attendance: AttendanceView };

/** The right-hand cart column of the sales frame, once the cart panel exists. */
export const CART_PANEL: ComponentType<ViewScreenProps> | null = CartPanel;
