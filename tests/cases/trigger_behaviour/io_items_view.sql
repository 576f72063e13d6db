-- note: a view of the script, which its INSTEAD OF trigger takes the form of a view's trigger for
-- fixture: SET client_min_messages = warning; DROP VIEW IF EXISTS io_items_view; DROP TABLE IF EXISTS io_items; CREATE TABLE io_items (id INT, label VARCHAR(20));
CREATE VIEW dbo.io_items_view AS SELECT id, label FROM dbo.io_items
GO
