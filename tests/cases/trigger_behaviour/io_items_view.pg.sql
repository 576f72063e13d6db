CREATE VIEW io_items_view AS SELECT id, label FROM io_items;
 
