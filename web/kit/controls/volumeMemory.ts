// Volumes from before a "for me" mute, per user id, for the life of the page: muting a
// person in the voice card and unmuting them in a menu brings back the same level.
const remembered = new Map<string, number>();

export function rememberVolume(userId: string, volume: number): void {
  remembered.set(userId, volume);
}

export function takeRememberedVolume(userId: string): number | undefined {
  const volume = remembered.get(userId);
  remembered.delete(userId);
  return volume;
}

export function forgetVolume(userId: string): void {
  remembered.delete(userId);
}

export function forgetAllVolumes(): void {
  remembered.clear();
}
