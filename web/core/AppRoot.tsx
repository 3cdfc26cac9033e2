// The page's root until the real start-up and sign-in screens arrive.
export function AppRoot() {
  return (
    <main className="app-root" data-testid="app-root">
      <h1>pelk</h1>
      <p>Голосовой мессенджер</p>
    </main>
  );
}
