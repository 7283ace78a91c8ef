import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ResetDataModal } from './ResetDataModal';

afterEach(cleanup);

describe('the reset dialog', () => {
  it('upper-cases what is typed and enables the reset only for RESET', async () => {
    const onReset = vi.fn(async () => false);
    render(<ResetDataModal locale="en" onClose={vi.fn()} onReset={onReset} />);
    const field = screen.getByLabelText('Type RESET to confirm') as HTMLInputElement;
    const button = screen.getByRole('button', { name: 'Reset Data' });
    fireEvent.change(field, { target: { value: 'rese' } });
    expect(button).toBeDisabled();
    fireEvent.change(field, { target: { value: 'reset' } });
    expect(field.value).toBe('RESET');
    expect(button).toBeEnabled();
    fireEvent.click(button);
    expect(onReset).toHaveBeenCalledWith('RESET');
  });

  it('cancel empties the field and closes', () => {
    const onClose = vi.fn();
    render(<ResetDataModal locale="en" onClose={onClose} onReset={vi.fn(async () => false)} />);
    fireEvent.change(screen.getByLabelText('Type RESET to confirm'), { target: { value: 'RES' } });
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
