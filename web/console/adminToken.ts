// The console's own sign-in, apart from the main page's stored session: signing out of one
// never signs out of the other.
export const ADMIN_TOKEN_KEY = "pelk:admin-token";

export function readAdminToken(): string | null {
  try {
    return localStorage.getItem(ADMIN_TOKEN_KEY);
  } catch {
    return null;
  }
}

export function storeAdminToken(token: string | null): void {
  try {
    if (token === null) localStorage.removeItem(ADMIN_TOKEN_KEY);
    else localStorage.setItem(ADMIN_TOKEN_KEY, token);
  } catch {
    // A browser without storage keeps the session for this page only.
  }
}
