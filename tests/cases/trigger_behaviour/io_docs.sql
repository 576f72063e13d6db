-- note: a table of the script, which its INSTEAD OF trigger takes the form of a table's trigger for
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_docs;
CREATE TABLE dbo.io_docs (id INT, title VARCHAR(20), deleted BIT NOT NULL DEFAULT 0)
GO
