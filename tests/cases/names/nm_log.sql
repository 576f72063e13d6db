-- note: a procedure that other cases call as EXEC dbo.nm_log; options before a body without BEGIN.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS nm_log_t (msg VARCHAR(100));
CREATE PROCEDURE dbo.nm_log @msg VARCHAR(100) AS
SET NOCOUNT ON;
SET ANSI_NULLS, QUOTED_IDENTIFIER ON;
INSERT INTO [dbo].[nm_log_t] (msg) VALUES (@msg)
GO
