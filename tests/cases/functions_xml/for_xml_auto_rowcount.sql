-- note: an error log's paging: SET ROWCOUNT finds the page's first row, then limits the rows FOR XML AUTO of one aliased table writes (the ORDER BY's comma joins no table); page 1 of 2 rows holds two elements, page 2 the third, past the end nothing
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fxa_elmah_error;
-- call: INSERT INTO fxa_elmah_error (errorid, application, "User", statuscode, timeutc) VALUES ('A', 'web', 'ann', 500, '2024-02-28 10:00:00'), ('B', 'web', 'bob', 404, '2024-02-29 23:59:59'), ('C', 'api', 'cy', 500, '2024-03-01 00:00:00'), ('D', 'web', 'dee', 500, '2024-02-29 23:59:59');
-- call: BEGIN;
-- call: CALL fxa_errors_xml('web', 0, 2, NULL, 'p1');
-- call: FETCH ALL FROM p1;
-- call: CALL fxa_errors_xml('web', 1, 2, NULL, 'p2');
-- call: FETCH ALL FROM p2;
-- call: CALL fxa_errors_xml('web', 2, 2, NULL, 'p3');
-- call: FETCH ALL FROM p3;
-- call: COMMIT;
-- result: 3|p1
-- result: <error errorId="D" user="dee" statusCode="500" time="2024-02-29T23:59:59Z"/><error errorId="B" user="bob" statusCode="404" time="2024-02-29T23:59:59Z"/>
-- result: 3|p2
-- result: <error errorId="A" user="ann" statusCode="500" time="2024-02-28T10:00:00Z"/>
-- result: 3|p3
-- result: 
CREATE TABLE dbo.fxa_elmah_error (ErrorId NVARCHAR(36) NOT NULL, Application NVARCHAR(60) NOT NULL, [User] NVARCHAR(50) NOT NULL, StatusCode INT NOT NULL, TimeUtc DATETIME NOT NULL, Sequence INT IDENTITY (1, 1) NOT NULL)
GO
CREATE PROCEDURE dbo.fxa_errors_xml
(
    @Application NVARCHAR(60),
    @PageIndex INT = 0,
    @PageSize INT = 15,
    @TotalCount INT OUTPUT
)
AS
    SET NOCOUNT ON
    DECLARE @FirstTimeUTC DATETIME
    DECLARE @FirstSequence INT
    DECLARE @StartRowIndex INT
    SELECT @TotalCount = COUNT(1) FROM [fxa_elmah_error] WHERE [Application] = @Application
    SET @StartRowIndex = @PageIndex * @PageSize + 1
    IF @StartRowIndex <= @TotalCount
    BEGIN
        SET ROWCOUNT @StartRowIndex
        SELECT @FirstTimeUTC = [TimeUtc], @FirstSequence = [Sequence]
        FROM [fxa_elmah_error]
        WHERE [Application] = @Application
        ORDER BY [TimeUtc] DESC, [Sequence] DESC
    END
    ELSE
    BEGIN
        SET @PageSize = 0
    END
    SET ROWCOUNT @PageSize
    SELECT
        errorId     = [ErrorId],
        [user]      = [User],
        statusCode  = [StatusCode],
        time        = CONVERT(VARCHAR(50), [TimeUtc], 126) + 'Z'
    FROM [fxa_elmah_error] error
    WHERE [Application] = @Application
    AND [TimeUtc] <= @FirstTimeUTC
    AND [Sequence] <= @FirstSequence
    ORDER BY [TimeUtc] DESC, [Sequence] DESC
    FOR XML AUTO
