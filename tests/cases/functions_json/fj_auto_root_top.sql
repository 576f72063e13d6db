-- note: FOR JSON AUTO, ROOT with TOP over joins: each joined table's columns nest in an array named by its alias, in the row of the table before it; a row's own columns come first, wherever the select list names them; an outer join without a match gives [{}]; TOP takes the first rows in the query's order
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fj_auto_customers, fj_auto_cities, fj_auto_people;
-- fixture: CREATE TABLE fj_auto_customers (customer_id INT, customer_name VARCHAR(30), city_id INT, phone VARCHAR(10), contact_id INT); CREATE TABLE fj_auto_cities (city_id INT, city_name VARCHAR(20)); CREATE TABLE fj_auto_people (person_id INT, full_name VARCHAR(20));
-- fixture: INSERT INTO fj_auto_customers VALUES (3, 'Carl Inc', 1, '777', 10), (2, 'Bert Trading', 2, NULL, 99), (1, 'Anna Co', 1, '555', 10); INSERT INTO fj_auto_cities VALUES (1, 'Oslo'), (2, 'Rome'); INSERT INTO fj_auto_people VALUES (10, 'Ann');
-- call: BEGIN;
-- call: CALL fj_search_customers('a', 2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: {"Customers":[{"customer_id":1,"customer_name":"Anna Co","phone":"555","ct":[{"city_name":"Oslo","p":[{"contact_name":"Ann"}]}]},{"customer_id":2,"customer_name":"Bert Trading","ct":[{"city_name":"Rome","p":[{}]}]}]}
CREATE PROCEDURE fj_search_customers
@search NVARCHAR(100),
@max_rows INT
AS
BEGIN
    SELECT TOP(@max_rows)
           c.customer_id,
           c.customer_name,
           ct.city_name,
           c.phone,
           p.full_name AS contact_name
    FROM fj_auto_customers AS c
    INNER JOIN fj_auto_cities AS ct
    ON c.city_id = ct.city_id
    LEFT OUTER JOIN fj_auto_people AS p
    ON c.contact_id = p.person_id
    WHERE c.customer_name LIKE N'%' + @search + N'%'
    ORDER BY c.customer_name
    FOR JSON AUTO, ROOT(N'Customers');
END;
