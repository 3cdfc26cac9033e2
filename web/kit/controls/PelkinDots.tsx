export function PelkinDots() {
  return (
    <span className="pelkin-dots" aria-hidden="true">
      <i />
      <i />
      <i />
    </span>
  );
}
