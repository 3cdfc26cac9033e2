/** The "Скрыть" link of a banner. */
export function DismissButton({ onClick }: { onClick: () => void }) {
  return (
    <button type="button" className="link-button" onClick={onClick}>
      Скрыть
    </button>
  );
}
