-- note: UPDATE ... SET @lockVersion = LockVersion = LockVersion + 1 FROM the table LEFT OUTER JOIN the lock owners, as a workflow store saves an instance: the variable takes the version as updated (4, not 3), an instance without an owner row is updated too, one whose owner's lock holds is not; LockVersion and LockExpiration are named without their tables.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS uv_instances, uv_lock_owners;
-- fixture: CREATE TABLE uv_instances (Id INT, SurrogateLockOwnerId INT, LockVersion INT);
-- fixture: CREATE TABLE uv_lock_owners (SurrogateLockOwnerId INT, Id INT, LockExpiration INT);
-- fixture: INSERT INTO uv_instances VALUES (1, 10, 3), (2, NULL, 7);
-- fixture: INSERT INTO uv_lock_owners VALUES (10, 1, 5), (20, 2, 100);
-- call: CALL uv_outer_own_join(1, 20, 9, NULL);
-- call: CALL uv_outer_own_join(1, 30, 9, NULL);
-- call: CALL uv_outer_own_join(2, 10, 0, NULL);
-- call: SELECT string_agg(Id || ':' || SurrogateLockOwnerId || ':' || LockVersion, ',' ORDER BY Id) FROM uv_instances;
-- result: 4
-- result: -1
-- result: 8
-- result: 1:20:4,2:10:8
CREATE PROCEDURE dbo.uv_outer_own_join @id INT, @owner INT, @now INT, @lockVersion INT OUTPUT AS
BEGIN
  SET @lockVersion = -1
  UPDATE [dbo].[uv_instances]
  SET @lockVersion = LockVersion = LockVersion + 1,
      SurrogateLockOwnerId = @owner
  FROM [dbo].[uv_instances] LEFT OUTER JOIN [dbo].[uv_lock_owners]
    ON [uv_instances].[SurrogateLockOwnerId] = [uv_lock_owners].[SurrogateLockOwnerId]
  WHERE [uv_instances].[Id] = @id AND ([uv_lock_owners].[Id] IS NULL OR LockExpiration < @now)
END
