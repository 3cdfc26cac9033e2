import type * as Kit from "../../kit";
import type { ToastOptions } from "../../kit";

// For tests: the kit with its toast replaced by a recorder, to read what the user was told.

export const shownToasts: { text: string; options: ToastOptions }[] = [];

export function kitWithToastSpy(kit: typeof Kit): typeof Kit {
  return {
    ...kit,
    toast: (text: string, options: ToastOptions = {}) => {
      shownToasts.push({ text, options });
      return shownToasts.length;
    },
  };
}
