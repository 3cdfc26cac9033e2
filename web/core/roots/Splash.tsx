export function Splash() {
  return (
    <div className="splash" role="status">
      Загрузка…
    </div>
  );
}
