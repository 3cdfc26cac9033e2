/** The field of a pop-up list: it says whether the list is open and opens it when reached. */
export function comboboxProps(
  open: boolean,
  listId: string,
  setOpen: (open: boolean) => void,
) {
  return {
    role: "combobox",
    "aria-expanded": open,
    "aria-controls": listId,
    onFocus: () => setOpen(true),
    onClick: () => setOpen(true),
  } as const;
}
