import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PinLoginScreen } from './PinLoginScreen';

const field = () => screen.getByLabelText('Masukkan PIN Kasir') as HTMLInputElement;
const errorShown = () => screen.queryByText('PIN Salah, coba lagi.') !== null;
const press = (key: string) => fireEvent.keyDown(window, { key });
const tap = (label: string) => fireEvent.click(screen.getByRole('button', { name: label }));

async function flush() {
  await act(async () => {
    await Promise.resolve();
  });
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('PinLoginScreen', () => {
  it('shows its texts in the chosen language', () => {
    render(<PinLoginScreen login={vi.fn()} locale="en" />);
    expect(screen.getByRole('heading')).toHaveTextContent('Welcome');
    expect(screen.getByText('Enter Cashier PIN')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('••••')).toHaveAttribute('readonly');
  });

  it.each([
    ['pad digits', () => ['1', '2', '3', '4'].forEach(tap), '1234'],
    ['keyboard digits', () => ['9', '8', '7', '6'].forEach(press), '9876'],
    ['backspace on the pad', () => ['1', '2', '3', '⌫'].forEach(tap), '12'],
    ['backspace key', () => ['1', '2', 'Backspace', '5'].forEach(press), '15'],
    ['escape empties', () => ['1', '2', 'Escape'].forEach(press), ''],
    ['clear empties', () => ['1', '2', 'Clear'].forEach(press), ''],
    ['letters pass by', () => ['1', 'a', 'F1', '2'].forEach(press), '12'],
    ['the 13th digit is ignored', () => '1234567890123'.split('').forEach(press), '123456789012'],
    ['the 13th pad digit is ignored', () => '1234567890123'.split('').forEach(tap), '123456789012'],
  ])('%s', (_name, act_, expected) => {
    render(<PinLoginScreen login={vi.fn()} locale="id" />);
    act_();
    expect(field().value).toBe(expected);
  });

  it('prevents the default handling of the keys it takes and lets the others pass', () => {
    render(<PinLoginScreen login={vi.fn(async () => false)} locale="id" />);
    expect(fireEvent.keyDown(window, { key: '5' })).toBe(false);
    expect(fireEvent.keyDown(window, { key: 'Backspace' })).toBe(false);
    expect(fireEvent.keyDown(window, { key: 'x' })).toBe(true);
    expect(fireEvent.keyDown(window, { key: 'Tab' })).toBe(true);
  });

  it('3 digits and Enter show the error for 2 s and keep the digits, without calling login', () => {
    const login = vi.fn(async () => true);
    render(<PinLoginScreen login={login} locale="id" />);
    ['1', '2', '3', 'Enter'].forEach(press);
    expect(errorShown()).toBe(true);
    expect(field()).toHaveClass('border-red-500');
    expect(field().value).toBe('123');
    expect(login).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1_999));
    expect(errorShown()).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(errorShown()).toBe(false);
    expect(field().value).toBe('123');
  });

  it('a wrong PIN empties the field and marks the error; a digit clears the mark', async () => {
    const login = vi.fn(async () => false);
    render(<PinLoginScreen login={login} locale="id" />);
    ['4', '3', '2', '1', 'Enter'].forEach(press);
    await flush();
    expect(login).toHaveBeenCalledWith('4321');
    expect(field().value).toBe('');
    expect(errorShown()).toBe(true);
    press('7');
    expect(errorShown()).toBe(false);
    expect(field().value).toBe('7');
  });

  it('a right PIN given on the pad calls login once with the digits and shows no error', async () => {
    const login = vi.fn(async () => true);
    render(<PinLoginScreen login={login} locale="id" />);
    ['1', '2', '3', '4', '5', '6'].forEach(tap);
    tap('OK');
    await flush();
    expect(login).toHaveBeenCalledTimes(1);
    expect(login).toHaveBeenCalledWith('123456');
    expect(errorShown()).toBe(false);
  });

  it('a login that throws is shown as a wrong PIN', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    render(<PinLoginScreen login={vi.fn(async () => Promise.reject(new Error('db')))} locale="id" />);
    ['1', '1', '1', '1', 'Enter'].forEach(press);
    await flush();
    await flush();
    expect(errorShown()).toBe(true);
    expect(field().value).toBe('');
  });

  it('ignores keys while a writable input has the focus', () => {
    render(
      <>
        <input aria-label="other" />
        <PinLoginScreen login={vi.fn()} locale="id" />
      </>,
    );
    const other = screen.getByLabelText('other');
    other.focus();
    fireEvent.keyDown(other, { key: '5' });
    expect(field().value).toBe('');
  });
});
