-- note: a workflow store's LockInstance: one UPDATE sets the lock owner, gives @lockVersion the version it sets and @surrogateInstanceId a column of the row named by its table, over an outer join of its own table to the lock owners; an expired lock is taken, a live one of another owner is not (no row: result 1), the owner's own lock keeps its version
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS uv_li_instances, uv_li_owners;
-- call: INSERT INTO uv_li_owners VALUES (7, '2999-01-01'), (8, '2000-01-01');
-- call: INSERT INTO uv_li_instances VALUES ('AAAAAAAA-0000-0000-0000-000000000001', 100, NULL, 1), ('BBBBBBBB-0000-0000-0000-000000000002', 200, 7, 5), ('CCCCCCCC-0000-0000-0000-000000000003', 300, 8, 9);
-- call: CALL uv_li_lock('aaaaaaaa-0000-0000-0000-000000000001', 5, NULL, NULL, NULL);
-- call: CALL uv_li_lock('BBBBBBBB-0000-0000-0000-000000000002', 5, NULL, NULL, NULL);
-- call: CALL uv_li_lock('CCCCCCCC-0000-0000-0000-000000000003', 5, NULL, NULL, NULL);
-- call: CALL uv_li_lock('BBBBBBBB-0000-0000-0000-000000000002', 7, NULL, NULL, NULL);
-- call: SELECT string_agg(surrogateinstanceid || ':' || surrogatelockownerid || ':' || version, ',' ORDER BY id) FROM uv_li_instances;
-- result: 100|2|0
-- result: ||1
-- result: 300|10|0
-- result: 200|5|0
-- result: 100:5:2,200:7:5,300:5:10
CREATE TABLE [uv_li_instances] ([Id] UNIQUEIDENTIFIER, [SurrogateInstanceId] BIGINT, [SurrogateLockOwnerId] BIGINT, [Version] BIGINT)
GO
CREATE TABLE [uv_li_owners] ([SurrogateLockOwnerId] BIGINT, [LockExpiration] DATETIME)
GO
CREATE PROCEDURE [uv_li_lock]
  @instanceId UNIQUEIDENTIFIER,
  @surrogateLockOwnerId BIGINT,
  @surrogateInstanceId BIGINT OUTPUT,
  @lockVersion BIGINT OUTPUT,
  @result INT OUTPUT
AS
BEGIN
  SET NOCOUNT ON
  SET @result = 0
  UPDATE [uv_li_instances]
  SET [SurrogateLockOwnerId] = @surrogateLockOwnerId,
      @lockVersion = [Version] = CASE WHEN ([uv_li_instances].[SurrogateLockOwnerId] IS NULL OR
                                            [uv_li_instances].[SurrogateLockOwnerId] != @surrogateLockOwnerId)
                                      THEN [Version] + 1 ELSE [Version] END,
      @surrogateInstanceId = [uv_li_instances].[SurrogateInstanceId]
  FROM [uv_li_instances]
  LEFT OUTER JOIN [uv_li_owners] ON [uv_li_instances].[SurrogateLockOwnerId] = [uv_li_owners].[SurrogateLockOwnerId]
  WHERE [uv_li_instances].[Id] = @instanceId AND
        ([uv_li_instances].[SurrogateLockOwnerId] IS NULL OR [uv_li_owners].[SurrogateLockOwnerId] IS NULL OR
         [uv_li_owners].[LockExpiration] < GETUTCDATE() OR [uv_li_owners].[SurrogateLockOwnerId] = @surrogateLockOwnerId)
  IF (@@ROWCOUNT = 0)
    SET @result = 1
END
