// Whether the phone layout's cart sheet is showing: the cart panel marks itself while it is
// mounted in the phone layout, where it only exists inside the sheet.
let mountedInSheet = 0;

export function markCartSheetMounted(): () => void {
  mountedInSheet += 1;
  return () => {
    mountedInSheet = Math.max(0, mountedInSheet - 1);
  };
}

export const isCartSheetOpen = (): boolean => mountedInSheet > 0;
